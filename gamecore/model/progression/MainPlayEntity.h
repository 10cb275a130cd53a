#pragma once
// The player's progression: hearts with their timed restore and periods of unlimited hearts, the
// current level index, the level timer of a running level, the win streak, the review prompt and
// the marks that say whether a level is being played. The game's level flow derives from it and
// supplies the levels.
#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/Event.h"
#include "gamecore/model/GameEntity.h"
#include "gamecore/model/TickTimeProcessor.h"
#include "gamecore/model/impl/ITick.h"
#include "gamecore/model/progression/Difficulty.h"
#include "gamecore/model/progression/impl/IBaseLevel.h"

namespace tt {

class MainPlayEntity : public GameEntity, public ITick {
public:
    static constexpr std::uint8_t RestoreHeartsActionKey = 0;
    static constexpr std::uint8_t LevelTimeActionKey = 1;
    static constexpr std::uint8_t InfinityHeartsActionKey = 2;
    static constexpr int MaxStreak = 3;

    Event<> onUpdateWinStreak;
    Event<std::int64_t> onTickTime;  // whole seconds left on the level timer
    Event<> onRunNewLevel;
    Event<> onForceRunCheckStartProcess;
    Event<> onTimeLeft;
    Event<> onHeartRestore;
    Event<std::int64_t> onHeartTick;  // whole seconds to the next heart or to the end of unlimited hearts
    Event<bool> onFreezeTime;
    // Asked before the level timer resumes from a forever pause (the in-level screen answers).
    std::function<bool()> canTryRestoreForever;

    void InjectData(const IGameEntityData& data) override;
    void SetPlayer(GamePlayer& player) override;
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    void FirstInitSave() override;
    void TickFrame(std::uint64_t passedTime) override;

    // Throws std::out_of_range "Level by number doesn't exist <n>"; the game supplies levels.
    virtual const IBaseLevel& GetLevelByNumber(int levelNumber);
    virtual void OnAddMoves() {}
    virtual int GetVisualLevel() { return levelIndex + 1; }
    virtual int GetCountMoves() { return 0; }
    virtual Difficulty GetLevelDifficulty() { return Difficulty::Easy; }

    // Hearts.
    void RemoveHeart();
    void StartRestoreHearts();
    void AddHeart(int heartAdd);
    // Buys a refill for coins; false (and nothing changes) without enough coins.
    bool RestoreHearts();
    void AddedAdsHearts() { AddHeart(addHeartForAds); }
    void StartInfinityHearts(bool isNotify);
    void InfinityHeartsCompleteFly() { isInfinityHeartsAdded = false; }
    void NotifyHeartRestore() { onHeartRestore.Invoke(); }
    int CountHearts() const { return countHearts; }
    int MaxCountHearts() const { return maxCountHearts; }
    bool IsFullHeart() const { return countHearts == maxCountHearts; }
    bool IsNoneHearts() const { return countHearts == 0; }
    bool IsInfinityHearts() const { return isInfinityHearts; }
    bool IsInfinityHeartsAdded() const { return isInfinityHeartsAdded; }
    int TimeInfinityHearts() const { return timeInfinityHearts; }
    int PriceUpdateHearts() const { return priceUpdateHearts; }
    int AddHeartForAds() const { return addHeartForAds; }
    int TimeRestoreHeart() const { return timeRestoreHeart; }

    // Level timer (seconds).
    void RunTimer(float timeRun);
    // Stops the timer silently and returns the whole seconds that were left.
    std::int64_t StopTimer();
    void PauseTimer(bool isVisual);
    void PauseTimerForever(bool isVisual);
    void RestoreTime();
    void RestoreTimerForever();
    // While set, a forever pause cannot be lifted (the freeze-time booster holds it).
    void SetLockRestoreTimeForever(bool isLock) { isLockRestoreTimeForever = isLock; }
    bool IsLockRestoreTimeForever() const { return isLockRestoreTimeForever; }
    bool IsForeverPause() const { return isForeverPause; }
    std::int64_t SpendLevelTime() const;
    void UpdateStartTimeLevel();

    // Level progress.
    void RunNewLevel();
    void MarkLevelProcess() { isLevelProcess = true; }
    void MarkLevelExit() { isLevelProcess = false; }
    // A screen already told the player of the last level's loss (its heart): home does not again.
    void MarkLossShown() { isLossShown = true; }
    bool IsLossShown() const { return isLossShown; }
    // The level could not be shown: the attempt ends as though it had not begun (its timer
    // stopped, no heart taken, the streak kept, nothing lost to report at home).
    void AbandonLevel();
    // A level was won: prepares its reward, advances the level index, the streak and the league.
    void CompleteGoals();
    void AddGoldForWin(float factor);
    // Maps a level number past the end of `count` levels into the repeat range.
    int GetLevelIndexForArray(int index, int count) const;
    void ForceRunCheckStartProcess() { onForceRunCheckStartProcess.Invoke(); }
    void UseTestLevel() { isUseTestLevel = !isUseTestLevel; }
    int LevelIndex() const { return levelIndex; }
    bool IsWinLastLevel() const { return isWinLastLevel; }
    bool IsPlayRunning() const { return isPlayRunning; }
    bool IsLevelProcess() const { return isLevelProcess; }
    bool IsZeroLevelPassed() const { return isZeroLevelPassed; }
    int LastStars() const { return lastStars; }
    int PrepareAddGold() const { return prepareAddGold; }

    // Win streak.
    void ClearWinStreak();
    // (from, to) as fractions of the streak bar; the shown streak catches up with the streak.
    std::pair<float, float> ProgressWinStreak();
    int CountWinStreakGame() const { return countWinStreakGame; }
    int CountWinStreakGameShow() const { return countWinStreakGameShow; }
    int MaxWinStreak() const { return maxWinStreak; }

    // Review prompt.
    bool IsCanShowReview() const { return levelIndex >= levelShowReview && !isShowingReview; }
    void ShowReview() { isShowingReview = true; }

    TickTimeProcessor& Processor() { return *tickTimeProcessor; }

protected:
    int countWinStreakGame = 0;
    int countWinStreakGameShow = 0;
    int maxCountHearts = 0;
    int countHearts = 0;
    TickTimeProcessor* tickTimeProcessor = nullptr;
    int timeRestoreHeart = 0;
    int priceUpdateHearts = 0;
    int levelIndex = 0;
    int indexLevelStartRepeat = 0;
    int countBuyMoves = 0;
    int priceBuyMoves = 0;
    bool isWinLastLevel = false;
    int prepareAddGold = 0;
    bool isPlayRunning = false;
    bool isShowingReview = false;
    int maxWinStreak = 0;
    bool isForeverPause = false;
    std::int64_t timeLevelStart = 0;
    bool isZeroLevelPassed = false;
    int timeShowHint = 0;
    bool isLevelProcess = false;
    int lastStars = 0;
    int levelShowReview = 0;
    int addHeartForAds = 0;
    bool isLockRestoreTimeForever = false;
    bool isInfinityHearts = false;
    bool isUseTestLevel = false;
    int timeInfinityHearts = 0;
    bool isInfinityHeartsAdded = false;
    bool isLossShown = false;  // until the next level starts; not saved

private:
    void CompleteHeartRestore(bool isRestoreCall, int countCall);
    void CompleteTimeLevel(bool isRestoreCall);
    void CompleteTickInfinityHearts();
};

}  // namespace tt
