// A level whose location cannot be shown, on the real game scene and in-level screen: the attempt
// ends without a heart, the player is at home with a message, and nothing of the level is left.
#include <gtest/gtest.h>

#include <fstream>

#include "GameSceneFixture.h"

namespace tt::test {
namespace {

class BrokenLevelTest : public GameSceneTest {
protected:
    std::vector<Id> StandIns() const override { return {}; }

    // Replaces the current level's location with `text` (found before the shipped one).
    void BreakLocation(const std::string& text) {
        const std::filesystem::path file = folder / "standins" / Flow().GetCurrentLevel().Location();
        std::filesystem::create_directories(file.parent_path());
        std::filesystem::create_directories(folder / "standins/atlases");
        std::ofstream(file) << text;
    }
};

TEST_F(BrokenLevelTest, TheAttemptEndsAtHomeWithAMessageAndTakesNoHeart) {
    const std::pair<const char*, const char*> cases[] = {
        {"not JSON", "{\"name\": "},
        {"a wrong field", R"({"name": "Loc", "components": [{"type": "Location", "maxZoom": "far"}]})"},
        {"no location", R"({"name": "Loc"})"},
        {"missing artwork",
         R"({"name": "Loc", "components": [{"type": "Location"}], "children": [{"name": "A",)"
         R"( "components": [{"type": "SpriteRenderer", "sprite": "atlases/none.json#a"}]}]})"},
        {"broken artwork",
         R"({"name": "Loc", "components": [{"type": "Location"}], "children": [{"name": "A",)"
         R"( "components": [{"type": "SpriteRenderer", "sprite": "atlases/broken.json#a"}]}]})"},
    };
    for (const auto& [name, text] : cases) {
        SCOPED_TRACE(name);
        StartGame();
        // Past the first level, an attempt counts as in progress (leaving it costs a heart).
        Flow().RunCurrentLevel();
        Flow().CompleteLevel();
        Step(2);
        BreakLocation(text);
        std::ofstream(folder / "standins/atlases/broken.json") << "{";
        Flow().RemoveHeart();
        const int hearts = Flow().CountHearts();
        Show(Id::MainGame, 120);
        EXPECT_EQ(Top(), Id::LevelError);
        EXPECT_TRUE(IsOpen(Id::SelectLevel));
        EXPECT_FALSE(IsOpen(Id::MainGame));
        EXPECT_FALSE(Flow().IsLevelProcess()) << "a later start would take a heart";
        EXPECT_FALSE(Flow().Processor().FindAction(MainPlayEntity::LevelTimeActionKey).IsRun);
        Press("Ok");
        Step(120);
        EXPECT_EQ(Top(), Id::SelectLevel) << "no lost-heart popup";
        EXPECT_EQ(Flow().CountHearts(), hearts);
        TearDown();
        SetUp();
    }
}

}  // namespace
}  // namespace tt::test
