/*
 * Keeps the player's hearts, level index and win streak, and drives three timed actions on one
 * tick processor: heart restore, level timer and unlimited hearts. SetPlayer registers their
 * handlers, TickFrame advances them, and each handler changes the state and raises events for the
 * screens. InjectData has to come before the restore, because it sets the hearts to full, and
 * FirstInitSave comes after both to settle the heart count. A won level passes through
 * CompleteGoals, which prepares the coins that AddGoldForWin pays out.
 */
#include "gamecore/model/progression/MainPlayEntity.h"

#include <algorithm>
#include <limits>
#include <stdexcept>
#include <string>

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/model/progression/impl/IMainPlayData.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt {

void MainPlayEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    const auto* play = dynamic_cast<const IMainPlayData*>(&data);
    if (!play) return;
    maxCountHearts = play->MaxCountHeart();
    // A new player starts with full hearts. A restore that follows overwrites this, so injecting
    // data later would refill them.
    countHearts = maxCountHearts;
    levelShowReview = play->LevelShowReview();
    addHeartForAds = play->AddHeartForAds();
    timeShowHint = play->TimeShowHint();
    timeInfinityHearts = play->TimeInfinityHearts();
    maxWinStreak = play->MaxWinStreak();
    countBuyMoves = play->CountBuyMoves();
    priceBuyMoves = play->PriceBuyMoves();
    timeRestoreHeart = play->TimeRestoreHeart();
    priceUpdateHearts = play->PriceUpdateHearts();
    indexLevelStartRepeat = play->IndexLevelStartRepeat();
}

void MainPlayEntity::SetPlayer(GamePlayer& owner) {
    GameEntity::SetPlayer(owner);
    // Counts and indices are never negative: a file saying otherwise was damaged or edited.
    SaveWorker& worker = owner.GetSaveWorker();
    // These keys must match the ones in ProcessSave, otherwise the range check does not cover the
    // saved values.
    for (const char* key : {"count_hearts", "level_index", "win_streak", "win_streak_show"})
        worker.RequireRange(NameSaveGroup(), key, 0, std::numeric_limits<std::int32_t>::max());
    // The other methods use this pointer without a null check, so SetPlayer must come before any
    // of them touches a timer.
    tickTimeProcessor = &CreateTickTimeProcessor(false);
    tickTimeProcessor->RegisterRunAction(
        RestoreHeartsActionKey,
        [this](bool isRestoreCall, int countCall, bool, const ActionData&) {
            CompleteHeartRestore(isRestoreCall, countCall);
        },
        [this](float progress, const ActionData&) {
            onHeartTick.Invoke(tickTimeProcessor->LeftTimeForAction(RestoreHeartsActionKey, progress));
        });
    tickTimeProcessor->RegisterRunAction(
        LevelTimeActionKey,
        [this](bool isRestoreCall, int, bool, const ActionData&) { CompleteTimeLevel(isRestoreCall); },
        [this](float progress, const ActionData&) {
            onTickTime.Invoke(tickTimeProcessor->LeftTimeForAction(LevelTimeActionKey, progress));
        });
    tickTimeProcessor->RegisterRunAction(
        InfinityHeartsActionKey, [this](bool, int, bool, const ActionData&) { CompleteTickInfinityHearts(); },
        [this](float progress, const ActionData&) {
            onHeartTick.Invoke(tickTimeProcessor->LeftTimeForAction(InfinityHeartsActionKey, progress));
        });
}

// The pause flags, the last-win mark and prepareAddGold are not written here, so a prepared reward
// that was not yet paid is not kept by this save.
void MainPlayEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("count_hearts", true)->SetValue(countHearts);
    group.GetItem("level_index", true)->SetValue(levelIndex);
    group.GetItem("win_streak", true)->SetValue(countWinStreakGame);
    group.GetItem("win_streak_show", true)->SetValue(countWinStreakGameShow);
    group.GetItem("level_process", true)->SetValue(isLevelProcess);
    group.GetItem("show_review", true)->SetValue(isShowingReview);
    group.GetItem("infinity_hearts", true)->SetValue(isInfinityHearts);
    group.GetItem("zero_level_passed", true)->SetValue(isZeroLevelPassed);
}

void MainPlayEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    countHearts = group.GetItem("count_hearts", true)->GetInt();
    levelIndex = group.GetItem("level_index", true)->GetInt();
    countWinStreakGame = group.GetItem("win_streak", true)->GetInt();
    isLevelProcess = group.GetItem("level_process", true)->GetBool();
    isShowingReview = group.GetItem("show_review", true)->GetBool();
    isInfinityHearts = group.GetItem("infinity_hearts", true)->GetBool();
    countWinStreakGameShow = group.GetItem("win_streak_show", true)->GetInt();
    isZeroLevelPassed = group.GetItem("zero_level_passed", true)->GetBool();
}

void MainPlayEntity::FirstInitSave() {
    GameEntity::FirstInitSave();
    // Periods that ended while the game was closed were counted by the restore; full hearts need
    // no running restore.
    if (countHearts >= maxCountHearts) {
        // Also trims a save made under a higher limit: 6 saved hearts with a maximum of 5 become
        // 5.
        countHearts = maxCountHearts;
        tickTimeProcessor->StopAction(RestoreHeartsActionKey, true);
    }
}

void MainPlayEntity::TickFrame(std::uint64_t passedTime) {
    tickTimeProcessor->TickFrame(passedTime);
}

const IBaseLevel& MainPlayEntity::GetLevelByNumber(int levelNumber) {
    throw std::out_of_range("Level by number doesn't exist " + std::to_string(levelNumber));
}

void MainPlayEntity::RemoveHeart() {
    if (isInfinityHearts) return;
    // Stops at zero, so a loss without hearts does not make the count negative.
    countHearts = std::max(countHearts - 1, 0);
    StartRestoreHearts();
    onHeartRestore.Invoke();
}

void MainPlayEntity::StartRestoreHearts() {
    // A restore that is already running is left alone. Losing a second heart must not start the
    // wait for the first one over.
    if (!tickTimeProcessor->FindAction(RestoreHeartsActionKey).IsRun) {
        tickTimeProcessor->RunAfterTime(static_cast<float>(timeRestoreHeart), RestoreHeartsActionKey, true);
    }
}

void MainPlayEntity::AddHeart(int heartAdd) {
    countHearts += heartAdd;
    // Surplus hearts are lost: 4 hearts plus 3 with a maximum of 5 gives 5. The restore has
    // nothing left to do then, so it is stopped.
    if (countHearts >= maxCountHearts) {
        countHearts = maxCountHearts;
        tickTimeProcessor->StopAction(RestoreHeartsActionKey, false);
    }
    onHeartRestore.Invoke();
}

bool MainPlayEntity::RestoreHearts() {
    const mpz_class price(priceUpdateHearts);
    // The balance is checked before anything changes, so a refusal leaves both coins and hearts as
    // they were.
    if (player->GetValue(CurrencyTypeReserved::GoldReserved, -1) < price) return false;
    player->Decrement(price, CurrencyTypeReserved::GoldReserved, -1);
    // Adding the maximum fills up from any count, since AddHeart cuts off the excess.
    AddHeart(maxCountHearts);
    return true;
}

void MainPlayEntity::StartInfinityHearts(bool isNotify) {
    // Stays set until InfinityHeartsCompleteFly clears it, independently of the period itself.
    isInfinityHeartsAdded = true;
    isInfinityHearts = true;
    countHearts = maxCountHearts;
    // Both heart actions report through onHeartTick. If the restore kept running, listeners would
    // get two different countdowns.
    tickTimeProcessor->StopAction(RestoreHeartsActionKey, false);
    tickTimeProcessor->RunAfterTime(static_cast<float>(timeInfinityHearts), InfinityHeartsActionKey, false);
    if (isNotify) onHeartRestore.Invoke();
}

void MainPlayEntity::RunTimer(float timeRun) {
    tickTimeProcessor->RunAfterTime(timeRun, LevelTimeActionKey, false);
}

std::int64_t MainPlayEntity::StopTimer() {
    // The time left is read before the action is stopped. It is in milliseconds, so 12900 is
    // returned as 12.
    const float timeLeft = tickTimeProcessor->FindAction(LevelTimeActionKey).Save.TimeLeft;
    tickTimeProcessor->StopAction(LevelTimeActionKey, true);
    return static_cast<std::int64_t>(timeLeft / 1000.0f);
}

void MainPlayEntity::PauseTimer(bool isVisual) {
    if (isForeverPause) return;
    tickTimeProcessor->SetPauseTick(LevelTimeActionKey, true);
    if (isVisual) onFreezeTime.Invoke(true);
}

void MainPlayEntity::PauseTimerForever(bool isVisual) {
    // The order matters: with isForeverPause already set, PauseTimer would return without pausing
    // anything.
    PauseTimer(isVisual);
    isForeverPause = true;
}

void MainPlayEntity::RestoreTime() {
    if (isForeverPause) return;
    tickTimeProcessor->SetPauseTick(LevelTimeActionKey, false);
    onFreezeTime.Invoke(false);
}

void MainPlayEntity::RestoreTimerForever() {
    if (isLockRestoreTimeForever) return;
    // Cleared first, because RestoreTime does nothing while it is set. If canTryRestoreForever is
    // unset or answers false, the timer stays paused, but an ordinary RestoreTime can now resume
    // it.
    isForeverPause = false;
    if (canTryRestoreForever && canTryRestoreForever()) RestoreTime();
}

std::int64_t MainPlayEntity::SpendLevelTime() const {
    // Measured on the UTC clock and not on the level timer, so paused time counts too. A clock set
    // back would give a negative span, which is reported as 0.
    const std::int64_t spent = TimeUtil::GetCurrentUtcTime() - timeLevelStart;
    return spent < 0 ? 0 : spent / 1000;
}

void MainPlayEntity::UpdateStartTimeLevel() {
    timeLevelStart = TimeUtil::GetCurrentUtcTime();
}

void MainPlayEntity::RunNewLevel() {
    // The marks of the previous level are reset before the event, so listeners already see the new
    // attempt.
    isPlayRunning = true;
    isWinLastLevel = false;
    isLossShown = false;
    onRunNewLevel.Invoke();
}

void MainPlayEntity::AbandonLevel() {
    StopTimer();
    isPlayRunning = false;
    isLevelProcess = false;
}

void MainPlayEntity::CompleteGoals() {
    // Read before the index moves on, otherwise the next level's reward would be prepared. The
    // base GetLevelByNumber throws, so a deriving class has to supply the level, and a throw here
    // leaves the progress unchanged.
    prepareAddGold = GetLevelByNumber(levelIndex).GoldForWin();
    levelIndex += 1;
    isWinLastLevel = true;
    auto& league = player->GetOneEntity<LeaderBoardEntity>();
    // Compared with the index already advanced: winning level index 4 makes it 5, and the streak
    // grows only if LevelOpen() is below 5. At MaxStreak it stays at 3.
    if (league.LevelOpen() < levelIndex) countWinStreakGame = std::min(countWinStreakGame + 1, MaxStreak);
    league.AddWin();
}

void MainPlayEntity::AddGoldForWin(float factor) {
    // Fractions of a coin are dropped: 25 coins with a factor of 1.5 give 37. prepareAddGold is
    // not cleared, so a second call pays again.
    const auto coins = static_cast<long>(static_cast<float>(prepareAddGold) * factor);
    player->Add(mpz_class(coins), CurrencyTypeReserved::GoldReserved, -1);
}

int MainPlayEntity::GetLevelIndexForArray(int index, int count) const {
    if (index < 0) throw std::out_of_range("Level index " + std::to_string(index) + " is negative");
    if (index < count) return index;
    const int d = count - indexLevelStartRepeat;
    int r;
    if (d == 0) {
        r = index - count;
    } else if (d == -1) {
        r = 0;
    } else {
        // Walks the repeat range over and over. With count 10 and indexLevelStartRepeat 4, d is 6:
        // index 10 gives 0 + 4 = 4, index 15 gives 9, and index 16 is back at 4.
        r = (index - count) % d;
    }
    return r < 0 ? r + count : r + indexLevelStartRepeat;
}

void MainPlayEntity::ClearWinStreak() {
    countWinStreakGame = 0;
    // The shown streak has to be cleared too. ProgressWinStreak only moves it upwards, so the bar
    // would otherwise stay at the old value.
    countWinStreakGameShow = 0;
    onUpdateWinStreak.Invoke();
}

// Changes state despite its name: the rise is returned once. With maxWinStreak 3, a shown streak
// of 1 and a real one of 2, the first call gives (1/3, 2/3) and the next (2/3, 2/3). maxWinStreak
// must not be 0, as it is the divisor.
std::pair<float, float> MainPlayEntity::ProgressWinStreak() {
    const float bar = static_cast<float>(maxWinStreak);
    const float from = static_cast<float>(countWinStreakGameShow) / bar;
    if (countWinStreakGame > countWinStreakGameShow) {
        countWinStreakGameShow = countWinStreakGame;
        return {from, static_cast<float>(countWinStreakGame) / bar};
    }
    return {from, from};
}

void MainPlayEntity::CompleteHeartRestore(bool isRestoreCall, int countCall) {
    // One call can stand for several periods: 2 hearts and a countCall of 4 make 6, which is cut
    // to a maximum of 5.
    countHearts += countCall;
    if (countHearts >= maxCountHearts) {
        countHearts = maxCountHearts;
        // While restoring a save the action keeps its restored state; FirstInitSave stops it.
        if (isRestoreCall) return;
        tickTimeProcessor->StopAction(RestoreHeartsActionKey, false);
        onHeartRestore.Invoke();
        return;
    }
    if (!isRestoreCall) onHeartRestore.Invoke();
}

void MainPlayEntity::CompleteTimeLevel(bool isRestoreCall) {
    // A level timer that ran out while the game was closed has no effect.
    if (isRestoreCall) return;
    onTimeLeft.Invoke();
    // Sends the zero-based levelIndex, which is one below what GetVisualLevel shows by default.
    player->SendEvent("level_fail",
                      {{"level", std::to_string(levelIndex)},
                       {"reason", "end_time"},
                       {"time_spent", std::to_string(SpendLevelTime())}},
                      true);
    // Reset only after the event has used the old start. Time spent from here on is counted
    // separately.
    timeLevelStart = TimeUtil::GetCurrentUtcTime();
}

void MainPlayEntity::CompleteTickInfinityHearts() {
    // The hearts need no change: they were filled at the start, and RemoveHeart takes none during
    // the period.
    isInfinityHearts = false;
    onHeartRestore.Invoke();
}

}  // namespace tt
