#pragma once
// The world's progress on the home screen: the world's name, the current level's picture, the
// current level's number against the next checkpoint's and a bar filling toward it. When the
// player has reached a checkpoint whose reward is not paid yet, or has played past the world's last
// level, it opens the world reward screen (which pays the coins as it closes); at the world's end it
// then starts the world over. Each level's fill animation plays once (the level flow saves which).
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tt {

template <typename T>
class FieldTable;
class AssetDatabase;
class GamePlayer;
class HiddenGameEntity;
class Image;
class LocalizedText;
class TutorialController;

class WorldSelector : public Component {
public:
    static void Describe(FieldTable<WorldSelector>& table);

    void Construct(GamePlayer* player, TutorialController* tutorial, AssetDatabase* assets);

    // Each may be absent. The bar is filled from 0 (the previous checkpoint) to 1 (the next one);
    // the levels text gets the visual numbers of the current level and of the next checkpoint.
    Image* fillProgress = nullptr;
    Image* iconLevel = nullptr;
    LocalizedText* nameWorldText = nullptr;
    LocalizedText* levelsText = nullptr;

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
    // The name, the picture and the numbers of the world and level played now, against the
    // checkpoint at this level of the world.
    void ShowWorld(int checkpointLevel);
    void BlockInput(bool isBlock);

    GamePlayer* player_ = nullptr;
    TutorialController* tutorial_ = nullptr;
    AssetDatabase* assets_ = nullptr;
    HiddenGameEntity* flow_ = nullptr;
    RoutineHandle reward_;
    float fill_ = 0;
    bool inputBlocked_ = false;
};

}  // namespace tt
