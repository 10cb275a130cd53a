#pragma once
// The way to the other-games list: it stays only while the our-games record exists and is not
// switched off (IsDisableAccept), and a press opens OurGames.
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class MainGameData;

class OurGameButton : public Component {
public:
    static void Describe(FieldTable<OurGameButton>&) {}

    void Construct(MainGameData* data) { data_ = data; }

    void Press();

protected:
    void Start() override;

private:
    MainGameData* data_ = nullptr;
};

}  // namespace tt
