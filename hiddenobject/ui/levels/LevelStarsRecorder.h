#pragma once
// Keeps the stars of every won level for the level path: on the level flow's win it records the
// stars of the level just won under its visual number. Lives in the game scene for the whole run.
#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

class GamePlayer;
class HiddenGameEntity;

class LevelStarsRecorder : public Component {
public:
    void Construct(GamePlayer* player);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void RecordWin();

    GamePlayer* player_ = nullptr;
    HiddenGameEntity* flow_ = nullptr;
    ScopedConnection win_;  // while enabled
};

}  // namespace tt
