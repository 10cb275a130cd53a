#include "hiddenobject/ui/levels/WorldSelector.h"

#include <algorithm>
#include <any>
#include <memory>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/LocalizedText.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

namespace {
constexpr float kFillTime = 0.5f;
constexpr double kRewardDelay = 1.5;

// Where level index `level` stands between two checkpoints (1 = on the later one).
float Share(int level, const CheckPointWorld& previous, const CheckPointWorld& next) {
    const int span = next.level - previous.level;
    if (span <= 0) return 1.0f;
    return static_cast<float>(level - previous.level) / static_cast<float>(span);
}
}  // namespace

void WorldSelector::Describe(FieldTable<WorldSelector>& t) {
    t.Field("fillProgress", &WorldSelector::fillProgress);
    t.Field("iconLevel", &WorldSelector::iconLevel);
    t.Field("nameWorldText", &WorldSelector::nameWorldText);
    t.Field("levelsText", &WorldSelector::levelsText);
}

void WorldSelector::Construct(GamePlayer* player, TutorialController* tutorial, AssetDatabase* assets) {
    player_ = player;
    tutorial_ = tutorial;
    assets_ = assets;
}

void WorldSelector::Start() {
    flow_ = player_ ? player_->FindOneEntity<HiddenGameEntity>() : nullptr;
    UpdateFill();
}

void WorldSelector::OnDestroy() {
    if (inputBlocked_) BlockInput(false);
}

void WorldSelector::UpdateFill() {
    if (!flow_ || reward_.Running()) return;
    const WorldData& world = flow_->CurrentWorld();
    const int level = flow_->LevelIndex();
    const int trueLevel = flow_->GetTrueLevelIndex();
    const auto [previous, next] = world.GetCheckpoint(trueLevel);
    int shownCheckpoint = next.level;
    float end = Share(level, previous, next);
    float start = Share(level - 1, previous, next);
    // A reward still owed opens again even when this level's animation was shown (the game may
    // have been closed while the reward was on screen).
    const bool worldEnd = end >= 1 && flow_->IsLastCheckpoint();
    const bool finishedWorld = flow_->WorldRewardDue() > 0;
    const bool rewardDue = !worldEnd && (finishedWorld || flow_->IsCheckpointRewardDue());
    const bool animate = !flow_->IsShowedAnimatedLevel();
    if (finishedWorld) {
        // Play is at the start of the next world already: the bar shows the world left full.
        start = end = 1;
        shownCheckpoint = trueLevel;
    } else if (rewardDue) {
        // The bar of the stretch that has just been completed fills up to its end.
        const auto [passedFrom, passedTo] = world.GetCheckpoint(trueLevel - 1);
        end = Share(level, passedFrom, passedTo);
        start = Share(level - 1, passedFrom, passedTo);
        shownCheckpoint = passedTo.level;
    }
    if (worldEnd) shownCheckpoint = trueLevel;  // the world's end is reached: its bar is full
    ShowWorld(shownCheckpoint);
    SetFill(animate ? start : end);
    if (!animate && !rewardDue && !worldEnd) return;
    reward_ = StartRoutine(ShowProgress(end, animate, rewardDue, worldEnd));
}

Routine WorldSelector::ShowProgress(float end, bool animate, bool openReward, bool worldEnd) {
    if (worldEnd) {
        BlockInput(true);
        SetFill(end);
    } else if (animate) {
        if (fillProgress) Tweens::Fill(*fillProgress, std::clamp(end, 0.0f, 1.0f), kFillTime);
        co_await Seconds(kFillTime);
        SetFill(end);
        if (!openReward) co_return;
        BlockInput(true);
    } else {
        BlockInput(true);
    }
    co_await Seconds(kRewardDelay);
    BlockInput(false);
    auto closed = std::make_shared<bool>(false);
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::CompleteWorld, nullptr,
                             [closed](const std::any&) { *closed = true; });
    Until popupClosed([closed] { return *closed; });
    co_await popupClosed;
    if (worldEnd) {
        flow_->ResetWorld();
        // The level play starts over from has had its checkpoint paid in this round already.
        flow_->MarkCheckpointPaid();
        log::Info("World restarted at level {} (repeat {})", flow_->LevelIndex(), flow_->CountRepeatWorld());
    }
    flow_->ForceRunCheckStartProcess();
    reward_ = {};
    UpdateFill();
}

void WorldSelector::ShowWorld(int checkpointLevel) {
    const WorldData& world = flow_->CurrentWorld();
    const int trueLevel = flow_->GetTrueLevelIndex();
    if (nameWorldText) {
        nameWorldText->SetKey(world.keyName);
        nameWorldText->SetLocale(false);
    }
    if (levelsText) {
        // The checkpoint's level in this round of the world: past the world's end the raw index
        // runs on, so the checkpoint is that far beyond the current level.
        const int checkpointIndex = flow_->LevelIndex() + (checkpointLevel - trueLevel);
        levelsText->SetValues({std::to_string(flow_->GetVisualLevel()),
                               std::to_string(flow_->GetCurrentLevelForIndexLevel(checkpointIndex))});
    }
    if (iconLevel && assets_ && trueLevel >= 0 && trueLevel < static_cast<int>(world.levelIcons.size())) {
        try {
            iconLevel->SetSprite(assets_->LoadSprite(world.levelIcons[static_cast<std::size_t>(trueLevel)]));
        } catch (const std::exception& e) {
            log::Warning("World progress picture: {}", e.what());
        }
    }
}

void WorldSelector::SetFill(float amount) {
    fill_ = std::clamp(amount, 0.0f, 1.0f);
    if (fillProgress) fillProgress->SetFillAmount(fill_);
}

void WorldSelector::BlockInput(bool isBlock) {
    inputBlocked_ = isBlock;
    if (tutorial_) tutorial_->BlockInput(isBlock);
}

}  // namespace tt
