/*
 * Drives TickTimeProcessor with hand-picked clock values, so deadlines are checked without real
 * waiting. Delays are given in seconds, while TickFrame and the saved values use milliseconds. A
 * delay counts from the clock of the latest tick, or from 0 before the first one. Recorder
 * collects what the callbacks receive, the save helpers carry running actions through JSON from
 * one processor to another, and the date-based tests measure their windows from the clock that
 * WindowTest holds.
 */
#include "gamecore/model/TickTimeProcessor.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <stdexcept>
#include <vector>

#include "KernelTestSupport.h"
#include "gamecore/saves/SaveItemsGroup.h"

namespace tt {
namespace {

constexpr std::uint8_t kAction = 1;

struct EndCall {
    bool isRestoreCall;
    int countCall;
    bool stopManual;
};

// A processor with action 1 registered, recording its end calls and progress.
struct Recorder {
    // The number 42 becomes part of the save group's name, tick_42, which the restore error below
    // is checked against.
    TickTimeProcessor processor{42, true};
    std::vector<EndCall> ends;
    std::vector<float> progress;
    Recorder() {
        // Both callbacks capture this, so a Recorder has to stay where it was built. Registering
        // here also comes before any run, because running an unregistered name throws.
        processor.RegisterRunAction(
            kAction,
            [this](bool restore, int count, bool stop, const ActionData&) {
                ends.push_back({restore, count, stop});
            },
            [this](float p, const ActionData&) { progress.push_back(p); });
    }
};

// Save comes before FillArray, which then writes the group into the array; the result has the form
// that Restore takes.
SaveJson SavedActions(TickTimeProcessor& processor) {
    SaveItemsGroup group(processor);
    group.Save();
    SaveJson out;
    group.FillArray(out);
    return out;
}

// Uses a group of its own, so the JSON is the only link to the processor that was saved.
void Restore(TickTimeProcessor& processor, const SaveJson& saved) {
    SaveItemsGroup group(processor);
    group.Restore(saved, false);
}

// The late tick at 50000 makes one end call, not one for each of the five periods that fit. The
// next period counts from that tick: 50000 + 10000 = 60000.
TEST(TickTimeProcessor, RepeatingActionCountsEachPeriodFromTheTickItEnded) {
    Recorder r;
    r.processor.RunAfterTime(10, kAction, true);
    r.processor.TickFrame(50000);  // deadline 10 000 has long passed
    ASSERT_EQ(r.ends.size(), 1u);
    r.processor.TickFrame(59999);
    EXPECT_EQ(r.ends.size(), 1u);
    r.processor.TickFrame(60000);
    EXPECT_EQ(r.ends.size(), 2u);
    EXPECT_FALSE(r.ends[1].isRestoreCall);
    EXPECT_EQ(r.ends[1].countCall, 1);
}

TEST(TickTimeProcessor, ProgressFallsFromOneAndIsClamped) {
    Recorder r;
    r.processor.TickFrame(1000);
    // Started at clock 1000, so the deadline is 5000 and the ticks below see 4000, 3000 and 1000
    // ms of 4000 left: 1, 0.75 and 0.25.
    r.processor.RunAfterTime(4, kAction);
    r.processor.TickFrame(1000);
    r.processor.TickFrame(2000);
    r.processor.TickFrame(4000);
    r.processor.BackwardTime(kAction, 4);  // deadline 9 000, period 8 000
    // Added time lengthens the period as well as the deadline, so progress is 4000 / 8000 = 0.5
    // and not 4000 / 4000.
    r.processor.TickFrame(5000);
    EXPECT_EQ(r.progress, (std::vector<float>{1.0f, 0.75f, 0.25f, 0.5f}));
    r.processor.TickFrame(9000);
    EXPECT_EQ(r.ends.size(), 1u);
    EXPECT_FALSE(r.processor.FindAction(kAction).IsRun);
}

TEST(TickTimeProcessor, StopManuallyIsReportedOnTheNextTickAndAfterARestart) {
    Recorder r;
    r.processor.RunAfterTime(100, kAction);
    r.processor.TickFrame(10);
    // Without the force flag the action ends at the next tick, long before its deadline, and the
    // end call carries the stop mark.
    r.processor.StopAction(kAction, false);
    r.processor.TickFrame(20);
    ASSERT_EQ(r.ends.size(), 1u);
    EXPECT_TRUE(r.ends[0].stopManual);

    // The new run starts at clock 20 and ends at its own deadline, 20 + 1000 = 1020; the mark from
    // the earlier stop is still reported.
    r.processor.RunAfterTime(1, kAction);
    r.processor.TickFrame(1020);
    ASSERT_EQ(r.ends.size(), 2u);
    EXPECT_TRUE(r.ends[1].stopManual);

    r.processor.RunAfterTime(1, kAction, true);
    r.processor.StopAction(kAction, true);
    r.processor.TickFrame(5000);
    EXPECT_EQ(r.ends.size(), 2u);  // forced: ends silently
    EXPECT_FALSE(r.processor.FindAction(kAction).IsRun);
}

// No tick lies between the two calls, so the clock has not moved and the unpause has no effect:
// the tick at 5000 is well past the deadline of 1000, yet nothing ends.
TEST(TickTimeProcessor, PauseAndUnpauseInTheSameFrameStaysPaused) {
    Recorder r;
    r.processor.RunAfterTime(1, kAction);
    r.processor.TickFrame(100);
    r.processor.SetPauseTick(kAction, true);
    r.processor.SetPauseTick(kAction, false);
    r.processor.TickFrame(5000);
    EXPECT_TRUE(r.ends.empty());
    EXPECT_TRUE(r.processor.FindAction(kAction).IsPauseTick);
}

TEST(TickTimeProcessor, UnpauseMovesTheDeadlineByThePausedClockTime) {
    Recorder r;
    r.processor.RunAfterTime(1, kAction);  // deadline 1 000
    r.processor.TickFrame(400);
    r.processor.SetPauseTick(kAction, true);
    r.processor.TickFrame(2400);
    EXPECT_TRUE(r.ends.empty());
    EXPECT_EQ(r.progress.size(), 1u);    // from the tick before the pause only
    // The pause lasted from 400 to 2400, so the deadline moves from 1000 by 2000 to 3000.
    r.processor.SetPauseTick(0, false);  // the name is not used
    r.processor.TickFrame(2999);
    EXPECT_TRUE(r.ends.empty());
    r.processor.TickFrame(3000);
    EXPECT_EQ(r.ends.size(), 1u);
}

// The second argument is the fraction still left: 90 * 0.5 = 45, while 90 * 0.0111 = 0.999 is cut
// to 0 instead of rounded to 1.
TEST(TickTimeProcessor, LeftTimeForActionTruncatesWholeSeconds) {
    Recorder r;
    r.processor.RunAfterTime(90, kAction);
    EXPECT_EQ(r.processor.LeftTimeForAction(kAction, 0.5f), 45);
    EXPECT_EQ(r.processor.LeftTimeForAction(kAction, 0.0111f), 0);
}

TEST(TickTimeProcessor, UnregisteredNameFailsWithItsMessage) {
    TickTimeProcessor processor(1, true);
    try {
        processor.FindAction(7);
        FAIL();
    } catch (const std::invalid_argument& e) {
        // The name is a byte but has to be printed as the number 7, not as a character.
        EXPECT_STREQ(e.what(),
                     "Action \"7\" is not registered. Try call \"RegisterRunAction\" method before.");
    }
    EXPECT_THROW(processor.RunAfterTime(1, 7), std::invalid_argument);
}

TEST(TickTimeProcessor, HoldsAtMost255Actions) {
    TickTimeProcessor processor(1, false);
    // Names 0 to 254 fill the processor, and an empty end callback is accepted.
    for (int i = 0; i < 255; ++i) processor.RegisterRunAction(static_cast<std::uint8_t>(i), {});
    EXPECT_THROW(processor.RegisterRunAction(0, {}), std::out_of_range);
}

TEST(TickTimeProcessor, SavesOnlyRunningActionsOfASavedProcessor) {
    Recorder r;
    r.processor.RegisterRunAction(2, {});
    r.processor.RunAfterTime(30, kAction, false, 0, std::make_shared<const SaveJson>(SaveJson{{"level", 3}}));
    r.processor.TickFrame(1500);
    const SaveJson saved = SavedActions(r.processor);
    // The text is compared exactly, so key order and number format matter to saved data. Action 2
    // is registered but not running and is left out; time_left is 30000 - 1500 = 28500.
    EXPECT_EQ(saved.dump(),
              R"([{"key":"actions","value":[{"name":1,"delay":30000.0,"is_rep":false,"time_left":28500.0,)"
              R"("is_add_tlft":false,"other":{"level":3}}]}])");

    TickTimeProcessor unsaved(0, false);
    unsaved.RegisterRunAction(kAction, {});
    unsaved.RunAfterTime(1, kAction);
    SaveItemsGroup group(unsaved);
    group.Save();
    SaveJson out;
    // The action is running, but the processor was built with false as its second argument, so the
    // group has nothing to write.
    EXPECT_FALSE(group.FillArray(out));
}

// Both times are in milliseconds, as the processor itself saves them.
SaveJson SavedRun(float timeLeft, float delay, bool repeat) {
    return SaveJson::parse(R"([{"key":"actions","value":[{"name":1,"delay":)" + std::to_string(delay) +
                           R"(,"is_rep":)" + (repeat ? "true" : "false") + R"(,"time_left":)" +
                           std::to_string(timeLeft) + R"(,"is_add_tlft":false,"other":null}]}])");
}

TEST(TickTimeProcessor, RestoreTakesTheTimeAwayOff) {
    struct Case {
        const char* name;
        float left, delay;
        bool repeat;
        std::int64_t away;
        std::vector<int> restoreCounts;  // countCall of end calls made by the restore
        bool running;
        std::uint64_t nextEnd;  // clock (from 1 000) of the next end; 0 when not running
    };
    // A single run with 30000 left and 10000 away keeps 20000; being away for exactly the time
    // left already counts as ended. A repeating run reports its passed periods in one end call:
    // 60000 away covers the ends at 30000 and 60000, so the count is 2 and a full period remains.
    const std::vector<Case> cases = {
        {"continues", 30000, 60000, false, 10000, {}, true, 1000 + 20000},
        {"ended while away", 30000, 60000, false, 70000, {1}, false, 0},
        {"ended exactly", 30000, 60000, false, 30000, {1}, false, 0},
        {"repeating continues", 30000, 30000, true, 10000, {}, true, 1000 + 20000},
        {"repeating, periods passed", 30000, 30000, true, 70000, {2}, true, 1000 + 10000},
        {"repeating, whole periods", 30000, 30000, true, 60000, {2}, true, 1000 + 30000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        r.processor.TickFrame(1000);
        // Has to be set before the restore, which takes this time off what was left.
        r.processor.SetPassedRestoreTime(c.away);
        Restore(r.processor, SavedRun(c.left, c.delay, c.repeat));
        std::vector<int> counts;
        for (const EndCall& end : r.ends) {
            EXPECT_TRUE(end.isRestoreCall);
            EXPECT_FALSE(end.stopManual);
            counts.push_back(end.countCall);
        }
        EXPECT_EQ(counts, c.restoreCounts);
        EXPECT_EQ(r.processor.FindAction(kAction).IsRun, c.running);
        // A stopped case has nextEnd 0, and the unsigned nextEnd - 1 below would wrap to a huge
        // clock value.
        if (!c.running) continue;
        r.ends.clear();
        r.processor.TickFrame(c.nextEnd - 1);
        EXPECT_TRUE(r.ends.empty());
        r.processor.TickFrame(c.nextEnd);
        EXPECT_EQ(r.ends.size(), 1u);
    }
}

TEST(TickTimeProcessor, RestoreSkipsPausedActionsAndStopsAtAnUnregisteredName) {
    Recorder r;
    r.processor.SetPauseTick(kAction, true);
    Restore(r.processor, SavedRun(100, 100, false));
    EXPECT_FALSE(r.processor.FindAction(kAction).IsRun);

    test::LogCatcher logs;
    Recorder other;
    // The unknown name 9 comes first and ends the whole restore, so the valid entry after it is
    // not started. The failure reaches the log and is not thrown to the caller.
    Restore(other.processor,
            SaveJson::parse(
                R"([{"key":"actions","value":[{"name":9},{"name":1,"delay":500.0,"time_left":500.0}]}])"));
    EXPECT_FALSE(other.processor.FindAction(kAction).IsRun);
    EXPECT_TRUE(logs.Contains(log::Level::Error,
                              "Error restore save item group: tick_42. Action \"9\" is not registered"));
}

TEST(TickTimeProcessor, SaveAndRestoreRoundTrip) {
    Recorder a;
    a.processor.RunAfterTime(20, kAction, true);
    a.processor.TickFrame(5000);
    const SaveJson saved = SavedActions(a.processor);

    Recorder b;
    b.processor.TickFrame(100000);
    Restore(b.processor, saved);
    // Only the time left is saved, not the clock: 20000 - 5000 = 15000, counted from the new clock
    // of 100000.
    b.processor.TickFrame(114999);
    EXPECT_TRUE(b.ends.empty());
    b.processor.TickFrame(115000);
    EXPECT_EQ(b.ends.size(), 1u);
    EXPECT_TRUE(b.processor.FindAction(kAction).Save.IsRepeat);
}

class WindowTest : public ::testing::Test {
protected:
    using Date = TickTimeProcessor::Date;
    Date At(std::int64_t secondsFromNow) const {
        return Date(std::chrono::milliseconds(clock->now)) + std::chrono::seconds(secondsFromNow);
    }
    test::ClockScope clock;
};

// 25 / 10 = 2.5 gives 2 and 35 / 10 = 3.5 gives 4; the pair tells this rounding from both half-up
// and truncation.
TEST_F(WindowTest, CountRepeatsRoundsHalvesToEven) {
    EXPECT_EQ(TickTimeProcessor::CountRepeatsByDate(At(-25), 10), 2);
    EXPECT_EQ(TickTimeProcessor::CountRepeatsByDate(At(-35), 10), 4);
    EXPECT_EQ(TickTimeProcessor::CountRepeatsByDate(At(-36), 10), 4);
    EXPECT_EQ(TickTimeProcessor::CountRepeatsByDate(At(-34), 10), 3);
}

TEST_F(WindowTest, RunAtTimeStartsOnlyInsideTheWindow) {
    struct Case {
        const char* name;
        std::int64_t start;  // seconds from now
        float duration, repeat;
        bool started;
        float secondsLeft;
    };
    // For a repeating window the nearest start is found by rounding: 1030 / 100 gives 10 periods,
    // so it began 30 s ago and 60 - 30 = 30 s remain. 1070 / 100 gives 11, a start 30 s ahead, so
    // nothing runs. The end of a window is outside it.
    const std::vector<Case> cases = {
        {"not yet", 5, 60, 0, false, 0},
        {"inside", -20, 60, 0, true, 40},
        {"at its start", 0, 60, 0, true, 60},
        {"at its end", -60, 60, 0, false, 0},
        {"over", -100, 60, 0, false, 0},
        {"repeating, inside the current period", -1030, 60, 100, true, 30},
        {"repeating, nearest period starts after now", -1070, 60, 100, false, 0},
        {"window as long as the period", -10, 100, 100, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recorder r;
        EXPECT_EQ(r.processor.RunAtTime(At(c.start), kAction, c.duration, c.repeat), c.started);
        EXPECT_EQ(r.processor.FindAction(kAction).IsRun, c.started);
        if (c.started) {
            EXPECT_FLOAT_EQ(r.processor.FindAction(kAction).Save.DelayTime, c.secondsLeft * 1000);
        }
    }
}

TEST_F(WindowTest, RunAtTimeLeavesARunningActionAlone) {
    Recorder r;
    r.processor.RunAfterTime(500, kAction);
    // The window is open with 50 s left, so only the action already running makes this return
    // false; its delay stays at 500 s.
    EXPECT_FALSE(r.processor.RunAtTime(At(-10), kAction, 60));
    EXPECT_FLOAT_EQ(r.processor.FindAction(kAction).Save.DelayTime, 500000);
}

}  // namespace
}  // namespace tt
