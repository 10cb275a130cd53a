// The home screen in the real program, driven by the built-in player: after the introductory
// level it starts the next level from the home screen, and a second run over the same save opens
// on the home screen and goes on from there.
#include <gtest/gtest.h>
#include <unistd.h>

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

class HomeRunTest : public ::testing::Test {
protected:
    // One run of the program; its log is kept as the run's text.
    std::string Play(int frames) {
        const testing_support::ProgramRun run = testing_support::RunProgram(
            std::string(GAME_PATH) + " --headless --size 360x640 --fixed-dt 16 --autoplay --frames " +
                std::to_string(frames) + " --data-dir " + (dir / "data").string(),
            dir / "run.log");
        EXPECT_EQ(run.status, 0) << run.log;
        return run.log;
    }
    static bool Has(const std::string& log, const std::string& text) {
        return log.find(text) != std::string::npos;
    }

    testing_support::TempFolder folder{"home"};
    const fs::path dir = folder.Path();
};

TEST_F(HomeRunTest, AfterTheFirstLevelTheHomeScreenStartsTheNextOneAndASecondRunOpensOnIt) {
    // Long enough for the first level with its tutorial, the home screen with its own, and the start of
    // level 2.
    const std::string first = Play(2100);
    ASSERT_TRUE(Has(first, "First screen: MainGame")) << first;
    EXPECT_TRUE(Has(first, "SelectLevel: press Start")) << first;
    EXPECT_TRUE(Has(first, "StartBooster: press Play")) << first;
    EXPECT_TRUE(Has(first, "Level 2 starts")) << first;
    // Each place has its music loop, at the saved music level (full on a new player).
    EXPECT_TRUE(Has(first, "Music: music/level.ogg at 0 dB")) << first;
    EXPECT_TRUE(Has(first, "Music: music/home.ogg at 0 dB")) << first;

    // The first run ended during level 2: the home screen takes that level's heart first.
    const std::string second = Play(900);
    EXPECT_TRUE(Has(second, "First screen: SelectLevel")) << second;
    // The first level's tutorial is complete and does not show again.
    EXPECT_TRUE(Has(first, "Tutorial \"first_level\" ends")) << first;
    EXPECT_FALSE(Has(second, "Tutorial \"first_level\" starts")) << second;
    if (Has(second, "was left unfinished")) {
        EXPECT_TRUE(Has(second, "LoseHeart: press Ok")) << second;
    }
    EXPECT_TRUE(Has(second, "SelectLevel: press Start")) << second;
    EXPECT_TRUE(Has(second, "StartBooster: press Play")) << second;
    EXPECT_FALSE(Has(second, "error:")) << second;
}

}  // namespace
}  // namespace tt
