/*
 * Checks the level data and its loader: finding the checkpoints around a level, finding a movement
 * description by object id, and reading a world from JSON. The lookup tests build their data in
 * memory. The WorldFile tests write JSON text to a temporary file and pass it to
 * HiddenDataFiles::LoadWorld, which returns a WorldData or throws a DataError whose message must
 * name the file and the faulty field.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "gamecore/data/DataError.h"
#include "hiddenobject/data/HiddenDataFiles.h"

namespace tt {
namespace {

WorldData WorldWithCheckpointsAt(std::initializer_list<int> levels) {
    WorldData world;
    int index = 0;
    // Braced values are evaluated left to right, so the third value already sees the raised index:
    // the first checkpoint gets index 0 and 100, the second index 1 and 200.
    for (int level : levels) world.checkPoints.push_back({index++, level, 100 * index});
    return world;
}

TEST(WorldData, CheckpointStretchesIncludeTheUpperEndExceptTheFirst) {
    const WorldData world = WorldWithCheckpointsAt({0, 10, 20});
    struct Case {
        int level;
        int previousLevel, nextLevel;
        bool empty;
    };
    // Level 10 belongs to the stretch from 10 to 20 although it also ends the first one. Levels
    // outside 0 to 20 give an empty pair, and their two zeros are only fillers that the loop does
    // not compare.
    const Case cases[] = {
        {0, 0, 10, false},   {9, 0, 10, false},    // first stretch: 10 excluded
        {10, 10, 20, false}, {20, 10, 20, false},  // later stretches: upper end included
        {21, 0, 0, true},    {-1, 0, 0, true},
    };
    for (const Case& c : cases) {
        const auto [previous, next] = world.GetCheckpoint(c.level);
        EXPECT_EQ(previous.IsEmpty() && next.IsEmpty(), c.empty) << "level " << c.level;
        if (!c.empty) {
            EXPECT_EQ(previous.level, c.previousLevel) << "level " << c.level;
            EXPECT_EQ(next.level, c.nextLevel) << "level " << c.level;
        }
    }
}

TEST(WorldData, ASingleCheckpointNeverMakesAPair) {
    const WorldData world = WorldWithCheckpointsAt({5});
    // Levels below, on and above the only checkpoint; none of them has a stretch to lie in.
    for (int level : {0, 5, 6}) {
        const auto [previous, next] = world.GetCheckpoint(level);
        EXPECT_TRUE(previous.IsEmpty() && next.IsEmpty()) << level;
    }
    EXPECT_EQ(world.GetLastCheckpoint().level, 5);
    // Without checkpoints the call throws instead of returning an empty one, so callers need a
    // world that has at least one.
    EXPECT_THROW(WorldData{}.GetLastCheckpoint(), std::out_of_range);
}

TEST(MovementObjectsData, FindsTheFirstDescriptionHoldingTheObjectId) {
    MovementObjectsData data;
    MoveObject first, second;
    first.origins = {4, 7};
    first.leftDown = {"walk_a", false};
    second.origins = {7, 9};
    second.leftDown = {"walk_b", true};
    // Id 7 is in both descriptions, so their order in the list decides and the first wins. Id 9 is
    // only in the second, and id 5 is in neither, which gives a null pointer.
    data.moveObjects = {first, second};
    ASSERT_NE(data.GetMoveObject(7), nullptr);
    EXPECT_EQ(data.GetMoveObject(7)->leftDown.animationName, "walk_a");
    EXPECT_EQ(data.GetMoveObject(9)->leftDown.animationName, "walk_b");
    EXPECT_EQ(data.GetMoveObject(5), nullptr);
}

class WorldFile : public ::testing::Test {
protected:
    std::filesystem::path Write(const std::string& text) {
        // The process id keeps test processes running side by side from overwriting each other's
        // file. Within one process each call replaces the same world.json.
        const auto dir = std::filesystem::temp_directory_path() / ("tt_world_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
        auto file = dir / "world.json";
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before anyone reads it.
        std::ofstream(file) << text;
        return file;
    }
    // Returns the message of a DataError, or an empty string if the world loads, which then fails
    // the caller's search for the file name. Other exceptions pass through and fail the test.
    std::string ErrorOf(const std::string& text) {
        try {
            HiddenDataFiles::LoadWorld(Write(text));
        } catch (const DataError& e) {
            return e.what();
        }
        return "";
    }
};

TEST_F(WorldFile, LoadsLevelsAndCheckpoints) {
    // The second level omits difficulty and goldForWin, and the first checkpoint omits its reward,
    // so loading must accept all three as optional.
    const WorldData world = HiddenDataFiles::LoadWorld(Write(R"({
        "keyName": "world_garden", "levelIcons": ["atlases/icons.json#a"],
        "checkPoints": [{"index": 0, "level": 0}, {"index": 1, "level": 1, "reward": 50}],
        "levels": [{"id": 1, "difficulty": 2, "goldForWin": 30, "location": "locations/a.json", "time": 90},
                   {"id": 2, "location": "locations/b.json", "time": 120}]})"));
    EXPECT_EQ(world.keyName, "world_garden");
    ASSERT_EQ(world.levels.size(), 2u);
    EXPECT_EQ(world.levels[0].GetDifficulty(), Difficulty::Hard);
    EXPECT_EQ(world.levels[0].GoldForWin(), 30);
    EXPECT_EQ(world.levels[1].Time(), 120);
    EXPECT_EQ(world.levels[1].Location(), "locations/b.json");
    EXPECT_EQ(world.GetLastCheckpoint().reward, 50);
}

TEST_F(WorldFile, ErrorsNameTheField) {
    const std::string checkPoints = R"("checkPoints": [{"index": 0, "level": 0}])";
    // The object is left open on purpose: cases close it with a brace or first append another
    // field, such as a difficulty of 7.
    const std::string level = R"({"id": 1, "location": "l", "time": 9)";
    struct Case {
        std::string text;
        std::string field;
    };
    // Apart from the cut-off text at the end, each case breaks one thing in an otherwise valid
    // world. An omitted time is reported as not above 0, unlike an omitted location, which is
    // reported as missing. For checkpoints at 4 and then 2, the error names the later one.
    const Case cases[] = {
        {R"({"keyName": "w", )" + checkPoints + R"(, "levels": [{"id": 1, "location": "l", "time": "90"}]})",
         R"(field "levels[0].time": expected an integer)"},
        {R"({"keyName": "w", )" + checkPoints + R"(, "levels": [{"id": 1, "time": 90}]})",
         R"(field "levels[0].location": missing)"},
        {R"({"keyName": "w", )" + checkPoints + R"(, "levels": [{"id": 1, "location": "l"}]})",
         R"(field "levels[0].time": must be above 0 seconds)"},
        {R"({"keyName": "w", )" + checkPoints + R"(, "levels": []})",
         R"(field "levels": a world needs at least one level)"},
        {R"({"keyName": "w", "checkPoints": [], "levels": [)" + level + "}]}",
         R"(field "checkPoints": a world needs at least one checkpoint)"},
        {R"({"keyName": "w", "checkPoints": [{"index": 0, "level": 4}, {"index": 1, "level": 2}], "levels": [)" +
             level + "}]}",
         R"(field "checkPoints[1].level": checkpoints must be in ascending order)"},
        {R"({"keyName": "w", )" + checkPoints + R"(, "levels": [)" + level + R"(, "difficulty": 7}]})",
         R"(field "levels[0].difficulty": expected 0 to 3)"},
        {R"({"keyName": "w", )" + checkPoints + R"(, "levels": [)" + level + R"(, "tme": 7}]})",
         R"(field "levels[0].tme": unknown field)"},
        {R"({"keyName": "w", )", "not valid JSON"},
    };
    for (const Case& c : cases) {
        const std::string error = ErrorOf(c.text);
        EXPECT_NE(error.find("world.json: "), std::string::npos) << error;
        EXPECT_NE(error.find(c.field), std::string::npos) << error;
    }
}

}  // namespace
}  // namespace tt
