// The level flow: run, complete, stars, slots, restart, leave, paid clear, checkpoints and the
// world repeat, with the analytics it sends.
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "hiddenobject/model/HiddenGameEntity.h"

namespace tt {
namespace {

// Runs the level flow on small generated worlds in place of the shipped ones. Tests call
// UseWorld() before Start(), then play levels with Win() or step by step through Flow().
class LevelFlowTest : public test::ModelTest {
protected:
    // One world of `count` levels of 100 s each, repeating from `repeatFrom`.
    void UseWorld(int count, int repeatFrom) {
        WorldData world;
        world.keyName = "world_test";
        // Checkpoints at the first, middle and last level: for 10 levels these are levels 0, 5 and
        // 9.
        world.checkPoints = {{0, 0, 0}, {1, count / 2, 50}, {2, count - 1, 100}};
        for (int i = 0; i < count; ++i) {
            // Ids are the index plus 1, so a test can tell from the id which level was picked.
            LevelJson level(i + 1);
            level.time = 100;
            level.goldForWin = 10 + i;
            // Difficulties repeat every four levels; index 5 gets value 1.
            level.difficulty = static_cast<Difficulty>(i % 4);
            level.location = "locations/level.json";
            world.levels.push_back(level);
        }
        // Replaces the whole list, so this world has index 0 and is also the last one.
        data.hiddenData->worlds = {world};
        data.hiddenData->indexLevelStartRepeat = repeatFrom;
    }
    static HiddenGameEntity& Flow(test::ModelRun& run) { return run.Entity<HiddenGameEntity>(); }
    // Plays the current level to a win after `seconds` of clock.
    static void Win(test::ModelRun& run, int seconds = 10) {
        // The level has to be running before the clock moves, as the seconds used up decide the
        // time left and the stars.
        Flow(run).RunCurrentLevel();
        run.Seconds(seconds);
        Flow(run).CompleteLevel();
    }
};

TEST_F(LevelFlowTest, StarsAtTheBandEdges) {
    UseWorld(10, 0);
    struct Case {
        int secondsPlayed;
        int stars;
    };
    // 100 s levels: 40 s used is 0.4, 50 s 0.5, 75 s 0.75.
    const Case cases[] = {{1, 3}, {40, 3}, {49, 3}, {50, 2}, {74, 2}, {75, 1}, {99, 1}};
    auto run = Start();
    // Each win moves on to the next level. The seven cases stay within the ten levels, and all of
    // these last 100 s, so the same band edges apply throughout.
    for (const Case& c : cases) {
        Win(*run, c.secondsPlayed);
        EXPECT_EQ(Flow(*run).LeftTimeCurrentLevel(), 100 - c.secondsPlayed) << c.secondsPlayed;
        EXPECT_EQ(Flow(*run).LastStars(), c.stars) << c.secondsPlayed << " s used";
    }
}

TEST_F(LevelFlowTest, ExtraTimeCanMakeThePassedTimeNegative) {
    UseWorld(10, 0);
    data.hiddenData->startBonusTime = 30;
    auto run = Start();
    Flow(*run).RunCurrentLevel();
    Flow(*run).AddTimeFromStartBonus();
    run->Seconds(10);
    Flow(*run).CompleteLevel();
    // 100 + 30 - 10 leaves 120 s. The passed time is measured against the level's own 100 s,
    // giving 100 - 120 = -20, and a negative share must still earn three stars.
    EXPECT_EQ(Flow(*run).LeftTimeCurrentLevel(), 120);
    EXPECT_EQ(Flow(*run).PassedTimeCurrentLevel(), -20);
    EXPECT_EQ(Flow(*run).LastStars(), 3);
}

TEST_F(LevelFlowTest, TheFirstLevelIsNeverMarkedInProgress) {
    UseWorld(10, 0);
    auto run = Start();
    auto& flow = Flow(*run);
    flow.RunCurrentLevel();
    // While the first level runs, the flag stays false, so it cannot be used to tell whether that
    // level is being played. From the second level on it is true between run and completion.
    EXPECT_FALSE(flow.IsLevelProcess());
    EXPECT_FALSE(flow.IsZeroLevelPassed());
    flow.CompleteLevel();
    EXPECT_TRUE(flow.IsZeroLevelPassed());
    flow.RunCurrentLevel();
    EXPECT_TRUE(flow.IsLevelProcess());
    flow.CompleteLevel();
    EXPECT_FALSE(flow.IsLevelProcess());
}

TEST_F(LevelFlowTest, CompletingALevelSendsTheNextVisualNumber) {
    UseWorld(10, 0);
    auto run = Start();
    for (int i = 0; i < 6; ++i) Win(*run);
    auto& flow = Flow(*run);
    std::vector<std::string> order;
    ConnectionSet connections;
    connections.Add(flow.onWinGame.Subscribe([&] { order.push_back("win"); }));
    connections.Add(flow.onDestroyLevel.Subscribe([&] { order.push_back("destroy"); }));
    // Drops the events of the six warm-up wins, so exactly one start and one completion are left
    // to count.
    run->analytics.events.clear();
    flow.RunCurrentLevel();
    EXPECT_EQ(flow.GetVisualLevel(), 7);
    run->Seconds(12);
    flow.CompleteLevel();
    // Win listeners are called before the level is announced as destroyed.
    EXPECT_EQ(order, (std::vector<std::string>{"win", "destroy"}));
    const auto starts = run->analytics.Named("level_start");
    const auto completes = run->analytics.Named("level_complete");
    ASSERT_EQ(starts.size(), 1u);
    ASSERT_EQ(completes.size(), 1u);
    EXPECT_EQ(starts[0].Param("level"), "7");
    // The start reports the level being played, 7, while the completion reports the one the player
    // moves on to, 8. Pairing the two events by equal numbers would therefore mismatch them.
    EXPECT_EQ(completes[0].Param("level"), "8");
    EXPECT_EQ(completes[0].Param("time_spent"), "0");  // wall-clock seconds: the test's clock stood still
    EXPECT_GE(run->analytics.forced, 2);               // both sent at once
}

TEST_F(LevelFlowTest, SlotQueries) {
    UseWorld(10, 0);
    auto run = Start();
    auto& flow = Flow(*run);
    flow.RunCurrentLevel();
    EXPECT_FALSE(flow.IsPlacesSlot());
    flow.SetPlaceSlot(0, 3);
    // The same id may sit in several slots; CheckInPlaces() asks only whether it is in any of
    // them.
    flow.SetPlaceSlot(1, 3);
    EXPECT_TRUE(flow.CheckInPlaces(3));
    EXPECT_FALSE(flow.CheckInPlaces(4));
    EXPECT_TRUE(flow.IsPlacesSlot());
    EXPECT_FALSE(flow.IsMaxSlots());
    flow.SetPlaceSlot(2, 4);
    flow.SetPlaceSlot(3, 5);
    EXPECT_FALSE(flow.IsMaxSlots());  // four of seven
    // Index 6 is the last valid slot, and slots 4 and 5 are still free. The check therefore counts
    // filled slots and does not need them to be adjacent.
    flow.SetPlaceSlot(6, 9);
    EXPECT_TRUE(flow.IsMaxSlots());  // five of seven
    EXPECT_THROW(flow.SetPlaceSlot(7, 1), std::out_of_range);
    EXPECT_THROW(flow.SetPlaceSlot(-1, 1), std::out_of_range);

    int cleared = 0;
    ConnectionSet connections;
    connections.Add(flow.onClearSlots.Subscribe([&] { ++cleared; }));
    flow.ClearSlots();
    EXPECT_EQ(cleared, 1);
    EXPECT_FALSE(flow.IsPlacesSlot());
    flow.SetPlaceSlot(0, 3);
    flow.RunCurrentLevel();  // every level starts with empty slots
    EXPECT_FALSE(flow.IsPlacesSlot());
}

TEST_F(LevelFlowTest, BusySlotsRestartAndLeave) {
    UseWorld(10, 0);
    data.leaderboard->levelOpen = 0;
    auto run = Start();
    for (int i = 0; i < 3; ++i) Win(*run);
    auto& flow = Flow(*run);
    // A streak above 0 is needed for the reset by RestartLevel() to show.
    ASSERT_EQ(flow.CountWinStreakGame(), 3);
    flow.RunCurrentLevel();
    int busy = 0, restarted = 0, destroyed = 0;
    ConnectionSet connections;
    connections.Add(flow.onSlotsBusy.Subscribe([&] { ++busy; }));
    connections.Add(flow.onRestartLevel.Subscribe([&] { ++restarted; }));
    connections.Add(flow.onDestroyLevel.Subscribe([&] { ++destroyed; }));
    // Announces the full slots and sends the failure event, but leaves the streak and slots for
    // RestartLevel() to clear.
    flow.AllSlotsBusy();
    EXPECT_EQ(busy, 1);
    const auto fails = run->analytics.Named("level_fail");
    ASSERT_EQ(fails.size(), 1u);
    EXPECT_EQ(fails[0].Param("level"), "4");  // the visual number, unlike the time-out's raw index
    EXPECT_EQ(fails[0].Param("reason"), "full_slots");

    // One filled slot, so that the emptying by the restart can be seen.
    flow.SetPlaceSlot(0, 8);
    flow.RestartLevel();
    EXPECT_EQ(restarted, 1);
    EXPECT_FALSE(flow.IsPlacesSlot());
    EXPECT_EQ(flow.CountWinStreakGame(), 0);
    flow.DestroyLevel();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(flow.LevelIndex(), 3);  // neither moves the level on
}

TEST_F(LevelFlowTest, RestoredObjectsAreThoseOfTheSlots) {
    UseWorld(10, 0);
    auto run = Start();
    std::vector<int> restored;
    ConnectionSet connections;
    // The ids arrive by value, so the handler may move them into its own vector.
    connections.Add(
        Flow(*run).onRestoreObjects.Subscribe([&](std::vector<int> ids) { restored = std::move(ids); }));
    Flow(*run).RestoreObjectSpawn({4, 9, 12});
    EXPECT_EQ(restored, (std::vector<int>{4, 9, 12}));
}

TEST_F(LevelFlowTest, LevelsWrapAndVisualNumbersKeepCountingAfterAWorldRepeat) {
    UseWorld(40, 10);
    auto run = Start();
    auto& flow = Flow(*run);
    struct Case {
        int index;
        int trueIndex;
        int visual;
    };
    // The cases must be in ascending order, because one run is played forward through all of them.
    // Past the end only levels 10 to 39 repeat, a cycle of 30: index 69 gives 10 + 29 % 30 = 39,
    // and index 70 gives 10 + 30 % 30 = 10.
    for (const Case& c :
         {Case{0, 0, 1}, Case{39, 39, 40}, Case{40, 10, 41}, Case{69, 39, 70}, Case{70, 10, 71}}) {
        while (flow.LevelIndex() < c.index) Win(*run, 1);
        EXPECT_EQ(flow.GetTrueLevelIndex(), c.trueIndex) << c.index;
        EXPECT_EQ(flow.GetVisualLevel(), c.visual) << c.index;
        EXPECT_EQ(flow.GetCurrentLevel().Id(), c.trueIndex + 1) << c.index;
        EXPECT_EQ(flow.GetLevelDifficulty(), static_cast<Difficulty>(c.trueIndex % 4)) << c.index;
    }
    // Past the last level the index is back at the repeat start: the world is complete.
    EXPECT_TRUE(flow.IsLastCheckpoint());
    flow.ResetWorld();
    // The index had run on to 70 with visual number 71. The restart returns to the repeat start,
    // and numbering resumes right after the world's 40 levels, however far the player had gone.
    EXPECT_EQ(flow.LevelIndex(), 10);
    EXPECT_EQ(flow.CountRepeatWorld(), 1);
    EXPECT_EQ(flow.GetVisualLevel(), 41);  // 10 + 1 + 40 - 10
    EXPECT_FALSE(flow.IsLastCheckpoint());
    Win(*run, 1);
    EXPECT_EQ(flow.GetVisualLevel(), 42);
    EXPECT_EQ(run->analytics.Named("level_complete").back().Param("level"), "42");
    // A second restart goes on from the last number of the first (level index 39 showed 70).
    while (flow.LevelIndex() < 39) Win(*run, 1);
    EXPECT_EQ(flow.GetVisualLevel(), 70);
    flow.ResetWorld();
    EXPECT_EQ(flow.CountRepeatWorld(), 2);
    // Each repeat adds the 30 repeated levels to the number: 10 + 1 + 2 * 30 = 71.
    EXPECT_EQ(flow.GetVisualLevel(), 71);
}

TEST_F(LevelFlowTest, WinningAWorldsLastLevelMovesOnToTheNextWorldAndNumbersRunOn) {
    UseWorld(4, 1);
    WorldData second = data.hiddenData->worlds.front();
    second.keyName = "world_second";
    // Ids 101 to 104 show that a level comes from the second world, as the two are otherwise
    // alike.
    for (LevelJson& level : second.levels) level.id += 100;
    data.hiddenData->worlds.push_back(second);
    auto run = Start();
    auto& flow = Flow(*run);
    while (flow.CurrentWorldIndex() == 0) {
        EXPECT_EQ(flow.GetCurrentLevel().Id(), flow.LevelIndex() + 1);
        // Puts the stored checkpoint at 2, so the 0 expected later proves that the change of world
        // reset it.
        flow.CheckChangeCheckpoint({2, 3, 100});
        Win(*run, 1);
    }
    // Four levels won: the second world starts at its first level as level 5, checkpoints afresh.
    EXPECT_EQ(flow.LevelIndex(), 0);
    EXPECT_EQ(flow.GetCurrentLevel().Id(), 101);
    EXPECT_EQ(flow.GetVisualLevel(), 5);
    EXPECT_EQ(flow.LastCheckpointLevel(), 0);
    EXPECT_EQ(run->analytics.Named("level_complete").back().Param("level"), "5");
    // Index -1 reaches back into the previous world: its 4 levels, minus 1, plus 1 for counting
    // from 1, give 4.
    EXPECT_EQ(flow.GetCurrentLevelForIndexLevel(flow.LevelIndex() - 1), 4);  // the level just won
    run = Restart(std::move(run));
    // Fetched again, since the earlier reference belongs to the run handed to Restart().
    auto& restored = Flow(*run);
    EXPECT_EQ(restored.CurrentWorldIndex(), 1);
    EXPECT_EQ(restored.GetCurrentLevel().Id(), 101);
    // The last world repeats from indexLevelStartRepeat; the restart goes back to the first world.
    while (restored.LevelIndex() < 4) Win(*run, 1);
    // No world follows this one, so the index runs past its end to 4 instead of moving on. The
    // visual number adds the first world's levels: 4 + 4 + 1 = 9.
    EXPECT_EQ(restored.CurrentWorldIndex(), 1);
    EXPECT_EQ(restored.GetVisualLevel(), 9);
    EXPECT_TRUE(restored.IsLastCheckpoint());
    restored.ResetWorld();
    EXPECT_EQ(restored.CurrentWorldIndex(), 0);
    EXPECT_EQ(restored.GetVisualLevel(), 9);  // 1 + 1 + (8 - 1)
}

TEST_F(LevelFlowTest, TheTestLevelReplacesTheCurrentLevelWhileSwitchedOn) {
    UseWorld(10, 0);
    data.hiddenData->testLevel = LevelJson(99);
    data.hiddenData->testLevel.time = 33;
    auto run = Start();
    auto& flow = Flow(*run);
    // This call is a switch: the second one, further down, turns the test level off again.
    flow.UseTestLevel();
    EXPECT_EQ(flow.GetCurrentLevel().Id(), 99);
    EXPECT_EQ(flow.GetLevelDifficulty(), Difficulty::VeryEasy);  // the level by number, not the test level
    flow.RunCurrentLevel();
    run->Seconds(3);
    flow.CompleteLevel();
    // 33 - 3 = 30, so the clock ran on the test level's time and not on the 100 s of the level it
    // replaces.
    EXPECT_EQ(flow.LeftTimeCurrentLevel(), 30);
    flow.UseTestLevel();
    // Completing the test level still counted as a win: the index is now 1, which has id 2.
    EXPECT_EQ(flow.GetCurrentLevel().Id(), 2);
}

TEST_F(LevelFlowTest, CheckpointsAndTheWorldProgressAnimation) {
    UseWorld(10, 0);
    auto run = Start();
    auto& flow = Flow(*run);
    EXPECT_TRUE(flow.IsShowedAnimatedLevel());  // index 0: nothing to show
    Win(*run);
    // The query has a side effect: it records index 1 as shown while answering false, so the same
    // call right after it answers true. Asking twice for one display would lose the animation.
    EXPECT_FALSE(flow.IsShowedAnimatedLevel());  // shown once for index 1
    EXPECT_TRUE(flow.IsShowedAnimatedLevel());

    const CheckPointWorld first{1, 5, 50}, second{2, 9, 100};
    EXPECT_TRUE(flow.CheckChangeCheckpoint(first));
    // Despite its name, this returns the checkpoint's index, 1, and not its level, 5.
    EXPECT_EQ(flow.LastCheckpointLevel(), 1);
    EXPECT_FALSE(flow.CheckChangeCheckpoint(first));  // the same index again changes nothing
    // A lower index is refused like an equal one, so the stored checkpoint can only rise until the
    // world is reset.
    EXPECT_FALSE(flow.CheckChangeCheckpoint(CheckPointWorld{0, 0, 0}));
    EXPECT_EQ(flow.LastCheckpointLevel(), 1);
    EXPECT_TRUE(flow.CheckChangeCheckpoint(second));

    run = Restart(std::move(run));
    EXPECT_EQ(Flow(*run).LastCheckpointLevel(), 2);
    EXPECT_EQ(Flow(*run).MaxAnimLevel(), 1);
    // A restart of the world clears checkpoint and animation progress, while the repeat count goes
    // up and must survive the next restore.
    Flow(*run).ResetWorld();
    EXPECT_EQ(Flow(*run).LastCheckpointLevel(), 0);
    EXPECT_EQ(Flow(*run).MaxAnimLevel(), 0);
    run = Restart(std::move(run));
    EXPECT_EQ(Flow(*run).CountRepeatWorld(), 1);
}

TEST_F(LevelFlowTest, ASaveWithoutTheFlowsItemsStartsAtZero) {
    UseWorld(10, 0);
    auto run = Start();
    auto& flow = Flow(*run);
    Win(*run);
    // Called only for its side effect of recording level 1 as shown, so that ResetWorld() has
    // something to clear.
    flow.IsShowedAnimatedLevel();
    flow.CheckChangeCheckpoint({3, 0, 0});
    flow.ResetWorld();
    SaveItemsGroup group(flow);
    flow.ProcessSave(group);
    EXPECT_EQ(group.GetItem("max_animated_level", false)->GetInt(), 0);
    EXPECT_EQ(group.GetItem("count_repeat_world", false)->GetInt(), 1);

    SaveItemsGroup empty(flow);
    // The repeat count is still 1 here, so the 0 expected below shows that a missing item
    // overwrites the old value instead of leaving it in place.
    flow.ProcessRestore(empty);
    EXPECT_EQ(flow.MaxAnimLevel(), 0);
    EXPECT_EQ(flow.LastCheckpointLevel(), 0);
    EXPECT_EQ(flow.CountRepeatWorld(), 0);
    EXPECT_EQ(flow.LevelIndex(), 0);
}

}  // namespace
}  // namespace tt
