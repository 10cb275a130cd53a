#pragma once
// Shows the current level's picture (the one its place on the home screen's path shows) on the
// Image of its object: the in-level loading card and its backdrop take the location's look from it
// while the location itself loads.
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class GamePlayer;

class LevelPicture : public Component {
public:
    static void Describe(FieldTable<LevelPicture>& table);
    void Construct(GamePlayer* player, AssetDatabase* assets);

protected:
    void Start() override;

private:
    GamePlayer* player_ = nullptr;
    AssetDatabase* assets_ = nullptr;
};

}  // namespace tt
