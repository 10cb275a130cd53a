// The first level played by the built-in player, from the loading scene on: won (the save moves
// on to the next level, after a pause on the way) and lost (every slot taken: the busy slots, then
// the game over).
#include <gtest/gtest.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/common/ProgramRun.h"
#include "tests/common/TempFolder.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class AutoplayTest : public ::testing::Test {
protected:
    void Play(const std::string& mode, int frames) {
        const std::string command = std::string(GAME_PATH) +
                                    " --headless --size 360x640 --fixed-dt 16 --frames " +
                                    std::to_string(frames) + " " + mode + " --data-dir " +
                                    (dir / "data").string() + " >" + (dir / "run.log").string() + " 2>&1";
        ASSERT_EQ(std::system(command.c_str()), 0) << Log();
    }
    std::string Log() const { return testing_support::ReadFile(dir / "run.log"); }
    bool Logged(const std::string& text) const { return Log().find(text) != std::string::npos; }
    // A record of the player's save (of one group when named), "" when there is none.
    std::string Saved(const std::string& key, const std::string& inGroup = "") const {
        const fs::path out = dir / "pl.json";
        const std::string command = std::string(SAVETOOL_PATH) + " decode " +
                                    (dir / "data" / "sav_pl.bin").string() + " >" + out.string();
        if (std::system(command.c_str()) != 0) return "";
        std::ifstream in(out);
        const json save = json::parse(in);
        for (const auto& [group, items] : save.items()) {
            if (!inGroup.empty() && group != inGroup) continue;
            for (const auto& item : items) {
                if (item.value("key", "") == key) return item.at("value").get<std::string>();
            }
        }
        return "";
    }

    testing_support::TempFolder folder{"autoplay"};
    const fs::path dir = folder.Path();
};

TEST_F(AutoplayTest, TheFirstLevelIsWon) {
    Play("--autoplay", 6000);
    EXPECT_TRUE(Logged("every goal is met")) << Log();
    // On the way the back key paused the level, and its timer stood still until the player went on.
    EXPECT_TRUE(Logged("Back key: MainGame presses Pause")) << Log();
    EXPECT_TRUE(Logged("the level timer stood still while paused")) << Log();
    // Every won level moves the index on; from the home screen the player may go on playing.
    const std::string index = Saved("level_index");
    ASSERT_FALSE(index.empty()) << Log();
    EXPECT_GE(std::stoi(index), 1) << Log();
    EXPECT_EQ(Saved("zero_level_passed"), "True") << Log();
    // The first level's tutorial ran, the player followed it, and the save holds it complete.
    EXPECT_TRUE(Logged("Tutorial \"first_level\" starts")) << Log();
    EXPECT_TRUE(Logged("(tutorial \"first_level\")")) << Log();
    EXPECT_EQ(Saved("cmte", "entity_9001"), "True") << Log();
    EXPECT_EQ(Saved("wrk", "entity_9001"), "False") << Log();
}

TEST_F(AutoplayTest, AtTheHumanPaceTheFirstLevelIsWonWithTimeToSpare) {
    Play("--autoplay=human", 6000);
    EXPECT_TRUE(Logged("autoplay [")) << Log();
    EXPECT_TRUE(Logged("s for ")) << Log();  // "searching 2.3 s for ..." before each tap
    // The level time is twice the careful player's estimate there: a third of it is left at least.
    const std::string log = Log();
    const size_t won = log.find("Level 1 won with ");
    ASSERT_NE(won, std::string::npos) << log;
    int left = 0, time = 0;
    ASSERT_EQ(std::sscanf(log.c_str() + won, "Level 1 won with %d s of %d s left", &left, &time), 2) << log;
    EXPECT_GE(left * 3, time) << log;
}

TEST_F(AutoplayTest, FillingTheSlotsLeadsToTheBusySlotsScreenAndTheGameOver) {
    Play("--autoplay=lose", 6000);
    // The busy-slots screen opens over the full row; giving up there leads to the game over.
    EXPECT_TRUE(Logged("BusySlots: press Close")) << Log();
    EXPECT_TRUE(Logged("GameOver: press")) << Log();
    EXPECT_EQ(Saved("level_index"), "0") << Log();
    EXPECT_NE(Saved("zero_level_passed"), "True") << Log();
}

}  // namespace
}  // namespace tt
