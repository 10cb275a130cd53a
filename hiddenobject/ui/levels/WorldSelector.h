#pragma once
// The world's progress on the home screen: a bar filling toward the next checkpoint. When the
// player has reached a checkpoint whose reward is not paid yet, or has played past the world's last
// level, it opens the world reward screen (which pays the coins as it closes); at the world's end it
// then starts the world over. Each level's fill animation plays once (the level flow saves which).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/tutorial/TutorialController.h"

namespace tt {

template <typename T>
class FieldTable;
class HiddenGameEntity;
class Image;

class WorldSelector : public Component {
public:
    static void Describe(FieldTable<WorldSelector>& table);

    void Construct(GamePlayer* player, TutorialController* tutorial);

    // Filled from 0 (the previous checkpoint) to 1 (the next one); may be absent.
    Image* fillProgress = nullptr;

    // Shows the progress of the current level and opens the reward when one is due.
    void UpdateFill();
    float Fill() const { return fill_; }
    bool IsRewardPending() const { return reward_.Running(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Routine ShowProgress(float end, bool animate, bool openReward, bool worldEnd);
    void SetFill(float amount);
    void BlockInput(bool isBlock);

    GamePlayer* player_ = nullptr;
    TutorialController* tutorial_ = nullptr;
    HiddenGameEntity* flow_ = nullptr;
    RoutineHandle reward_;
    float fill_ = 0;
    bool inputBlocked_ = false;
};

}  // namespace tt
