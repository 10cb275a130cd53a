#include "hiddenobject/ui/levels/WorldSelector.h"

#include <algorithm>
#include <any>
#include <memory>

#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/tutorial/TutorialController.h"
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
}

void WorldSelector::Construct(GamePlayer* player, TutorialController* tutorial) {
    player_ = player;
    tutorial_ = tutorial;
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
    } else if (rewardDue) {
        // The bar of the stretch that has just been completed fills up to its end.
        const auto [passedFrom, passedTo] = world.GetCheckpoint(trueLevel - 1);
        end = Share(level, passedFrom, passedTo);
        start = Share(level - 1, passedFrom, passedTo);
    }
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

void WorldSelector::SetFill(float amount) {
    fill_ = std::clamp(amount, 0.0f, 1.0f);
    if (fillProgress) fillProgress->SetFillAmount(fill_);
}

void WorldSelector::BlockInput(bool isBlock) {
    inputBlocked_ = isBlock;
    if (tutorial_) tutorial_->BlockInput(isBlock);
}

}  // namespace tt
