// Hearts, the level timer, the win streak and the level index of the progression entity, played
// through the default player on the real save stack.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "hiddenobject/model/HiddenGameEntity.h"

namespace tt {
namespace {

constexpr EnumID Gold = CurrencyTypeReserved::GoldReserved;

class ProgressionTest : public test::ModelTest {
protected:
    // Short periods in seconds, set before any start: one heart per 60 s and 300 s of unlimited
    // hearts. The waits and times away in the heart tests are worked out from these two numbers.
    ProgressionTest() {
        data.hiddenData->timeRestoreHeart = 60;
        data.hiddenData->timeInfinityHearts = 300;
    }
    static HiddenGameEntity& Play(test::ModelRun& run) { return run.Entity<HiddenGameEntity>(); }
    // Tells whether the restore action is active, which is separate from the number of hearts: the
    // action can still run for a moment after the hearts are full.
    static bool RestoreRunning(test::ModelRun& run) {
        return Play(run).Processor().FindAction(MainPlayEntity::RestoreHeartsActionKey).IsRun;
    }
};

TEST_F(ProgressionTest, ALostHeartComesBackAfterOnePeriodOfGameClock) {
    auto run = Start();
    auto& play = Play(*run);
    int notified = 0;
    ConnectionSet connections;
    connections.Add(play.onHeartRestore.Subscribe([&] { ++notified; }));
    play.RemoveHeart();
    EXPECT_EQ(play.CountHearts(), 4);
    EXPECT_TRUE(RestoreRunning(*run));
    // One second short of the period; the next two seconds take the clock to 61 s and past it.
    run->Seconds(59);
    EXPECT_EQ(play.CountHearts(), 4);
    run->Seconds(2);
    EXPECT_EQ(play.CountHearts(), 5);
    run->Seconds(1);  // the stopped action reports its end once more, finding the hearts full
    EXPECT_FALSE(RestoreRunning(*run));
    run->Seconds(120);
    EXPECT_EQ(play.CountHearts(), 5);
    EXPECT_EQ(notified, 3);  // the loss, the heart, the second end
}

// Only whole periods count. With 4 lost and 150 s away, 150 / 60 gives 2 hearts, so 1 + 2 = 3, and
// the remaining 30 s belong to the next heart.
TEST_F(ProgressionTest, HeartsComeBackForThePeriodsSpentAwayWithoutNotifying) {
    struct Case {
        int lost;
        std::int64_t awaySeconds;
        int heartsAfter;
        bool restoring;
    };
    const Case cases[] = {
        {3, 3 * 60 + 10, 5, false},  // exactly enough periods: full, and the restore stops
        {3, 10 * 60, 5, false},      // more than enough: never above the maximum
        {4, 2 * 60 + 30, 3, true},   // two of four back, the third on its way
        {1, 30, 4, true},            // half a period: nothing yet
        {5, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lost << " lost, away " << c.awaySeconds << " s");
        // Each case needs the default player with full hearts, so the save of the case before is
        // removed.
        std::filesystem::remove_all(folder);
        auto run = Start();
        for (int i = 0; i < c.lost; ++i) Play(*run).RemoveHeart();
        int notified = 0;
        ConnectionSet connections;
        // Subscribes in the set-up callback, so that a notification sent while the start credits
        // the hearts would be counted as well.
        run = Restart(std::move(run), c.awaySeconds, [&](GamePlayer& player) {
            connections.Add(
                player.GetOneEntity<HiddenGameEntity>().onHeartRestore.Subscribe([&] { ++notified; }));
        });
        EXPECT_EQ(Play(*run).CountHearts(), c.heartsAfter);
        EXPECT_EQ(RestoreRunning(*run), c.restoring);
        EXPECT_EQ(notified, 0);
    }
}

TEST_F(ProgressionTest, AClockMovedBackCreditsNothingWhenItIsRightAgain) {
    auto run = Start();
    for (int i = 0; i < 4; ++i) Play(*run).RemoveHeart();
    // The save now follows a start at a time one day early. If the next start simply measured from
    // that time, it would see 86410 s and refill all the hearts.
    run = Restart(std::move(run), -24 * 3600);  // one start with the device clock a day back
    EXPECT_EQ(Play(*run).CountHearts(), 1);
    run = Restart(std::move(run), 24 * 3600 + 10);  // the right time again: 10 s have really passed
    EXPECT_EQ(Play(*run).CountHearts(), 1);
    // With the 10 s from before, 70 s have really passed, which is one whole period and one heart.
    run = Restart(std::move(run), 60);  // and time that does pass still counts
    EXPECT_EQ(Play(*run).CountHearts(), 2);
}

TEST_F(ProgressionTest, TheNextHeartAfterARestartComesWhenItsPeriodEnds) {
    auto run = Start();
    Play(*run).RemoveHeart();
    Play(*run).RemoveHeart();
    run->Seconds(20);
    run = Restart(std::move(run), 30);  // 50 s of the first period have passed
    EXPECT_EQ(Play(*run).CountHearts(), 3);
    // Takes the first period to 59 s; the two seconds after that complete it. The restart must
    // therefore keep the 20 s played and add the 30 s away, not begin a new period.
    run->Seconds(9);
    EXPECT_EQ(Play(*run).CountHearts(), 3);
    run->Seconds(2);
    EXPECT_EQ(Play(*run).CountHearts(), 4);
}

TEST_F(ProgressionTest, UnlimitedHeartsKeepTheHeartsUntilTheirPeriodEnds) {
    auto run = Start();
    auto& play = Play(*run);
    play.RemoveHeart();
    // Called with true, this also refills the hearts, from 4 to 5 here.
    play.StartInfinityHearts(true);
    EXPECT_EQ(play.CountHearts(), 5);
    EXPECT_TRUE(play.IsInfinityHearts());
    EXPECT_TRUE(play.IsInfinityHeartsAdded());
    for (int i = 0; i < 3; ++i) play.RemoveHeart();
    EXPECT_EQ(play.CountHearts(), 5);
    // The restore begun by the lost heart is not checked at once: its action gets some game time
    // to stop after the refill.
    run->Seconds(2);
    EXPECT_FALSE(RestoreRunning(*run));  // the refill stopped the restore

    // 2 s played and 100 s away use 102 of the 300 s, so the unlimited period is still running.
    // The 200 s further down bring it to 302 s and end it, and from then on a lost heart counts
    // again.
    run = Restart(std::move(run), 100);
    EXPECT_TRUE(Play(*run).IsInfinityHearts());
    Play(*run).RemoveHeart();
    EXPECT_EQ(Play(*run).CountHearts(), 5);
    run->Seconds(200);
    EXPECT_FALSE(Play(*run).IsInfinityHearts());
    Play(*run).RemoveHeart();
    EXPECT_EQ(Play(*run).CountHearts(), 4);
}

TEST_F(ProgressionTest, UnlimitedHeartsThatEndedWhileAwayAreOverAtTheStart) {
    auto run = Start();
    Play(*run).StartInfinityHearts(false);
    // 400 s away is longer than the whole period of 300 s.
    run = Restart(std::move(run), 400);
    EXPECT_FALSE(Play(*run).IsInfinityHearts());
}

TEST_F(ProgressionTest, ARefillCostsItsPriceAndNeedsTheCoins) {
    auto run = Start();
    auto& play = Play(*run);
    play.RemoveHeart();
    play.RemoveHeart();
    const int price = play.PriceUpdateHearts();
    // The default player starts with 300 coins, so adding price - 301 leaves price - 1.
    run->player->Add(mpz_class(price - 300 - 1), Gold, -1);  // one coin short
    // A refused refill changes nothing: the hearts stay at 3 and the coins are not touched.
    EXPECT_FALSE(play.RestoreHearts());
    EXPECT_EQ(play.CountHearts(), 3);
    EXPECT_EQ(run->player->GetValue(Gold, -1), price - 1);
    run->player->Add(mpz_class(1), Gold, -1);
    EXPECT_TRUE(play.RestoreHearts());
    EXPECT_EQ(play.CountHearts(), 5);
    EXPECT_EQ(run->player->GetValue(Gold, -1), 0);
}

// Operations on the level timer; each is followed by one frame so the clock moves.
enum class Op { Pause, PauseForever, Restore, RestoreForever, Lock, Unlock };

// RestoreTime undoes only a plain pause. A pause forever needs RestoreTimerForever, which works
// only if the canTryRestoreForever hook agrees and the lock is off. A plain restore does not lift
// a pause forever, even with a plain pause on top of it.
TEST_F(ProgressionTest, TheTimersPauseRules) {
    struct Case {
        const char* name;
        std::vector<Op> ops;
        // What the canTryRestoreForever hook returns during the case.
        bool hookAnswer;
        // Whether the 5 s timer reaches its end within the 10 s that follow the operations.
        bool runsOut;
    };
    const Case cases[] = {
        {"pause, restore", {Op::Pause, Op::Restore}, true, true},
        {"pause only", {Op::Pause}, true, false},
        {"forever, restore", {Op::PauseForever, Op::Restore}, true, false},
        {"forever, pause, restore", {Op::PauseForever, Op::Pause, Op::Restore}, true, false},
        {"forever, restore forever, screen says no", {Op::PauseForever, Op::RestoreForever}, false, false},
        {"forever, restore forever", {Op::PauseForever, Op::RestoreForever}, true, true},
        {"locked", {Op::PauseForever, Op::Lock, Op::RestoreForever}, true, false},
        {"unlocked again",
         {Op::PauseForever, Op::Lock, Op::RestoreForever, Op::Unlock, Op::RestoreForever},
         true,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        auto run = Start();
        auto& play = Play(*run);
        play.canTryRestoreForever = [&] { return c.hookAnswer; };
        int timeLeft = 0;
        std::vector<bool> freezes;
        ConnectionSet connections;
        connections.Add(play.onTimeLeft.Subscribe([&] { ++timeLeft; }));
        connections.Add(play.onFreezeTime.Subscribe([&](bool frozen) { freezes.push_back(frozen); }));
        play.RunTimer(5);
        for (Op op : c.ops) {
            switch (op) {
                case Op::Pause:
                    play.PauseTimer(true);
                    break;
                case Op::PauseForever:
                    play.PauseTimerForever(true);
                    break;
                case Op::Restore:
                    play.RestoreTime();
                    break;
                case Op::RestoreForever:
                    play.RestoreTimerForever();
                    break;
                case Op::Lock:
                    play.SetLockRestoreTimeForever(true);
                    break;
                case Op::Unlock:
                    play.SetLockRestoreTimeForever(false);
                    break;
            }
            // Without a frame between them, a pause and a restore would fall on the same clock
            // time, and such a restore leaves the timer paused, as the next test shows.
            run->Frames(1);
        }
        run->Seconds(10);
        EXPECT_EQ(timeLeft, c.runsOut ? 1 : 0);
        // Freeze events are optional here, but if there are some, the first must report the freeze
        // and not its end.
        if (!freezes.empty()) {
            EXPECT_TRUE(freezes.front());
        }
    }
}

TEST_F(ProgressionTest, PausingTwiceInOneFrameKeepsTheTimerPaused) {
    auto run = Start();
    auto& play = Play(*run);
    int timeLeft = 0;
    ConnectionSet connections;
    connections.Add(play.onTimeLeft.Subscribe([&] { ++timeLeft; }));
    play.RunTimer(5);
    play.PauseTimer(false);
    // A restore at the very time of the pause has no effect, so the 5 s timer does not end in the
    // 10 s that follow.
    play.RestoreTime();  // the clock has not moved since the pause
    run->Seconds(10);
    EXPECT_EQ(timeLeft, 0);
}

TEST_F(ProgressionTest, TimeOutSendsLevelFailWithTheRawIndex) {
    auto run = Start();
    auto& play = Play(*run);
    play.RunCurrentLevel();
    play.CompleteLevel();  // level index 1, visual level 2
    play.RunCurrentLevel();
    int timeLeft = 0;
    ConnectionSet connections;
    connections.Add(play.onTimeLeft.Subscribe([&] { ++timeLeft; }));
    // One second more than the level's time, so the timer surely ends.
    run->Seconds(play.GetCurrentLevel().Time() + 1);
    EXPECT_EQ(timeLeft, 1);
    const auto fails = run->analytics.Named("level_fail");
    ASSERT_EQ(fails.size(), 1u);
    // The event carries the index counted from zero, so it says 1 while the player sees level 2.
    EXPECT_EQ(fails[0].Param("level"), "1");
    EXPECT_EQ(fails[0].Param("reason"), "end_time");
    EXPECT_EQ(fails[0].Param("days_since_reg"), "0");
}

TEST_F(ProgressionTest, ATimerThatRanOutWhileAwayHasNoEffect) {
    auto run = Start();
    Play(*run).RunCurrentLevel();
    const int time = Play(*run).GetCurrentLevel().Time();
    int timeLeft = 0;
    ConnectionSet connections;
    // The subscription is made during the start, so a time-out reported while the save loads would
    // be noticed too.
    run = Restart(std::move(run), time + 30, [&](GamePlayer& player) {
        connections.Add(player.GetOneEntity<HiddenGameEntity>().onTimeLeft.Subscribe([&] { ++timeLeft; }));
    });
    run->Seconds(5);
    EXPECT_EQ(timeLeft, 0);
    EXPECT_TRUE(run->analytics.Named("level_fail").empty());
}

// A win adds to the streak only when the level index after it is above levelOpen. With levelOpen
// 1, the first win reaches index 1 and adds nothing, wins two to four give 1, 2 and 3, and the
// fifth stays at the limit of 3.
TEST_F(ProgressionTest, TheStreakGrowsPastTheLeagueLevelUpToThree) {
    data.leaderboard->levelOpen = 1;
    auto run = Start();
    auto& play = Play(*run);
    auto& league = run->Entity<LeaderBoardEntity>();
    const int expected[] = {0, 1, 2, 3, 3};  // the first win reaches index 1, not above levelOpen
    for (int win = 0; win < 5; ++win) {
        play.RunCurrentLevel();
        play.CompleteLevel();
        EXPECT_EQ(play.CountWinStreakGame(), expected[win]) << "win " << win + 1;
    }
    EXPECT_EQ(league.CountWins(), 5);  // every win counts in the league
    // Reading the progress also changes it: the first call returns the step from 0 to 1, and the
    // second starts where that one ended. Code that shows the progress should therefore call it
    // once and keep the pair.
    const auto [from, to] = play.ProgressWinStreak();
    EXPECT_FLOAT_EQ(from, 0.0f);
    EXPECT_FLOAT_EQ(to, 1.0f);
    const auto [again, same] = play.ProgressWinStreak();
    EXPECT_FLOAT_EQ(again, 1.0f);
    EXPECT_FLOAT_EQ(same, 1.0f);
    play.ClearWinStreak();
    EXPECT_EQ(play.CountWinStreakGame(), 0);
    EXPECT_EQ(play.CountWinStreakGameShow(), 0);
}

TEST_F(ProgressionTest, WinRewardIsTheLevelsCoinsTimesTheFactorTruncated) {
    auto run = Start();
    auto& play = Play(*run);
    play.RunCurrentLevel();
    // Read before CompleteLevel, which moves the level index on, so that the coins are those of
    // the level being won.
    const int gold = play.GetCurrentLevel().GoldForWin();
    play.CompleteLevel();
    EXPECT_EQ(play.PrepareAddGold(), gold);
    play.AddGoldForWin(1.5f);
    // The 300 are the coins of the default player. Integer division drops the half coin: 15 coins
    // times 1.5 would add 45 / 2 = 22.
    EXPECT_EQ(run->player->GetValue(Gold, -1), 300 + gold * 3 / 2);
}

// An index below the count stays as it is. From the count on, it cycles through the levels from
// start to count - 1, which is start + (index - start) % (count - start). For start 5 and 30
// levels, index 79 gives 5 + 74 % 25 = 29 and index 80 gives 5 + 75 % 25 = 5.
TEST_F(ProgressionTest, LevelIndexWrapsIntoTheRepeatRange) {
    struct Case {
        int start, count, index, expected;
    };
    const Case cases[] = {
        {5, 30, 29, 29}, {5, 30, 30, 5}, {5, 30, 31, 6}, {5, 30, 55, 5}, {5, 30, 80, 5}, {5, 30, 79, 29},
        {0, 6, 6, 0},    {0, 6, 13, 1},  {2, 6, 6, 2},   {2, 6, 9, 5},   {2, 6, 10, 2},  {0, 1, 7, 0},
    };
    for (const Case& c : cases) {
        data.hiddenData->indexLevelStartRepeat = c.start;
        std::filesystem::remove_all(folder);
        auto run = Start();
        EXPECT_EQ(Play(*run).GetLevelIndexForArray(c.index, c.count), c.expected)
            << "start " << c.start << ", " << c.count << " levels, index " << c.index;
    }
}

TEST_F(ProgressionTest, TheReviewIsOfferedOnceFromItsLevel) {
    data.hiddenData->levelShowReview = 1;
    auto run = Start();
    auto& play = Play(*run);
    // The player is still at level index 0, below levelShowReview; one win brings the index to 1,
    // where the review is offered.
    EXPECT_FALSE(play.IsCanShowReview());
    play.RunCurrentLevel();
    play.CompleteLevel();
    EXPECT_TRUE(play.IsCanShowReview());
    play.ShowReview();
    // The restart shows that the save remembers the review as shown, although the level is still
    // high enough for it.
    run = Restart(std::move(run));
    EXPECT_FALSE(Play(*run).IsCanShowReview());
}

}  // namespace
}  // namespace tt
