/*
 * Plays application starts against real save files in a temporary folder. The menu save carries
 * the game clock, which is fed by frame times; the player save carries the name and the number of
 * starts. A start is imitated by building new objects over the same folder, so whatever they know
 * must have come from disk. Saving has to happen before the next start is built.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/saves/SaveWorkerFactory.h"
#include "gamecore/timings/LocalTimeHelper.h"
#include "gamecore/timings/TimeUtil.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/installer/PlayerDefaultGenerator.h"
#include "hiddenobject/installer/SaveInitor.h"

namespace tt {
namespace {

class InstallerTest : public ::testing::Test {
protected:
    InstallerTest() {
        TimeUtil::ResetForTests();
        TimeUtil::TryInitLocaleWorker();
        // The process id and the test name keep tests that run at the same time out of each
        // other's files.
        folder = std::filesystem::temp_directory_path() /
                 ("tt-installer-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        data.Load(MainData::PackagedDataDir());
    }
    ~InstallerTest() override {
        std::filesystem::remove_all(folder);
        TimeUtil::ResetForTests();
    }
    SaveWorkerFactory Factory() const { return SaveWorkerFactory(GameSettings::Load().saves, folder); }

    std::filesystem::path folder;
    MainData data;
};

TEST_F(InstallerTest, ClockKeepsTheFractionsOfEveryFrame) {
    struct Case {
        double frameMs;
        int frames;
        std::uint64_t clock;
    };
    // 60 frames a second would lose 40 ms a second if the fractions were dropped.
    for (const Case& c : {Case{1000.0 / 60, 60, 1000}, Case{1000.0 / 60, 59, 983}, Case{16, 1000, 16000},
                          Case{0.4, 3, 1}, Case{0, 10, 0}}) {
        SaveInitor initor(Factory().Create("mn"));
        initor.Init();
        // 59 frames add up to 983.33 ms, read as 983. Three frames of 0.4 ms make 1.2 and read as
        // 1, where dropping the fraction in each frame would leave 0.
        for (int i = 0; i < c.frames; ++i) initor.AddSecond(c.frameMs);
        EXPECT_EQ(initor.GetMainGameEntity().MainTime(), c.clock) << c.frameMs << " x " << c.frames;
    }
}

TEST_F(InstallerTest, MenuFileKeepsTheClockAcrossRuns) {
    {
        SaveInitor initor(Factory().Create("mn"));
        initor.Init();
        initor.GetMainGameEntity().AddTime(12345);
        ASSERT_TRUE(initor.SaveMenuWorker().SaveAll());
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_mn.bin"));
    SaveInitor again(Factory().Create("mn"));
    again.Init();
    EXPECT_EQ(again.GetMainGameEntity().MainTime(), 12345u);
    EXPECT_GT(again.GetMainGameEntity().LastTimePause(), 0);
}

TEST_F(InstallerTest, PlayerFileOnTheDeviceCountsTheStarts) {
    const SaveWorkerFactory factory = Factory();
    MainGameEntity clock;
    for (int start = 1; start <= 2; ++start) {
        PlayerDefaultGenerator generator(data, factory);
        GamePlayer player(generator, clock);
        // The start is counted by the time the first tick is done, so the tick comes before the
        // checks even with no time passing.
        player.TickFrame(0);
        EXPECT_EQ(player.CountEnterGame(), start);
        EXPECT_EQ(player.IsRunAsFirst(), start == 1);
        // Leaves the state on disk for the next round of the loop.
        player.PauseState();
    }
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_pl.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_pl.bak"));
}

TEST_F(InstallerTest, TruncatedPlayerFileFallsBackToTheBackup) {
    const SaveWorkerFactory factory = Factory();
    MainGameEntity clock;
    std::string name;
    for (int start = 1; start <= 2; ++start) {
        PlayerDefaultGenerator generator(data, factory);
        GamePlayer player(generator, clock);
        player.TickFrame(0);
        if (start == 1) player.SetName("Ann");
        player.PauseState();
    }
    // Ten bytes are left, so the file exists but cannot be read as a whole save.
    std::filesystem::resize_file(folder / "sav_pl.bin", 10);

    PlayerDefaultGenerator generator(data, factory);
    GamePlayer player(generator, clock);
    player.TickFrame(0);
    EXPECT_EQ(player.NamePlayer(), "Ann");
    // The backup's count of 1 plus this start makes 2; reading an intact main file would have
    // given 3.
    EXPECT_EQ(player.CountEnterGame(), 2);  // the backup held the first start
}

}  // namespace
}  // namespace tt
