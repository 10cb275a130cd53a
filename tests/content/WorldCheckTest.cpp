// The check of what ships, on a small copy of the shipped data: a good world passes and prints its
// curve; each fault of the careful-player rules is named with its level.
#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/World.h"

namespace tt::locgen {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// A file that cannot be opened reads as empty text, which the parser refuses with an exception, so
// a wrong path ends the test and does not yield an empty object.
Json Read(const fs::path& file) {
    std::ifstream in(file);
    return Json::parse(in);
}
void Write(const fs::path& file, const Json& json) {
    // The temporary stream is closed at the end of the next statement, so the file is complete
    // before anything reads it.
    fs::create_directories(file.parent_path());
    std::ofstream(file) << json.dump(1);
}

// One world of the first twelve shipped levels; `edit` changes its world record, texts and level list.
class WorldCheckTest : public ::testing::Test {
protected:
    // The process id in the folder name keeps test runs going on at the same time apart. Tests
    // within one process share the folder.
    WorldCheckTest()
        : catalogue(art::LoadCatalogue(std::string(TT_ASSETS_DIR) + "/art/catalogue.json")),
          sprites(TT_GENERATED_ASSETS_DIR),
          dir(fs::temp_directory_path() / ("tt-worldcheck-" + std::to_string(::getpid()))) {}
    ~WorldCheckTest() override { fs::remove_all(dir); }

    // Builds the small copy from nothing and runs CheckWorld on it. The data is cut down first,
    // then edited in memory, and written last, so the shipped files stay as they are and an edit
    // sees the twelve-level world.
    CheckReport Check(const std::function<void(Json& world, Json& texts)>& edit) {
        const fs::path shipped = TT_ASSETS_DIR;
        // Clears what the previous call wrote, as one test calls this several times and a leftover
        // location file could hide a missing one.
        fs::remove_all(dir);
        Json hidden = Read(shipped / "data/hidden_game.json");
        hidden["worlds"] = Json::array({"world_0.json"});
        Write(dir / "data/hidden_game.json", hidden);
        for (const char* file : {"data/movement.json", "data/test_level.json", "data/leaderboard.json",
                                 "locations/test_level.json"})
            Write(dir / file, Read(shipped / file));
        Json world = Read(shipped / "data/world_0.json");
        // Levels and icons are cut to the same length, so the two lists still match. Both must
        // hold at least twelve entries to begin with.
        world["levels"].erase(world["levels"].begin() + 12, world["levels"].end());
        world["levelIcons"].erase(world["levelIcons"].begin() + 12, world["levelIcons"].end());
        // Replaced because the shipped checkpoints may point past the twelfth level.
        world["checkPoints"] = Json::array(
            {{{"index", 0}, {"level", 0}, {"reward", 0}}, {{"index", 1}, {"level", 10}, {"reward", 100}}});
        Json texts = Read(shipped / "texts/texts.json");
        edit(world, texts);
        // Runs after the edit, so a case can give a level any shipped location and the file it
        // names is copied too.
        for (const Json& level : world["levels"]) {
            const std::string location = level["location"];
            Write(dir / location, Read(shipped / location));
        }
        Write(dir / "data/world_0.json", world);
        Write(dir / "texts/texts.json", texts);
        return CheckWorld(catalogue, sprites, dir);
    }

    art::Catalogue catalogue;
    SpriteBook sprites;
    fs::path dir;
};

TEST_F(WorldCheckTest, AGoodWorldPassesAndPrintsItsCurve) {
    const CheckReport report = Check([](Json&, Json&) {});
    EXPECT_EQ(report.levels, 12);
    ASSERT_EQ(report.curve.size(), 12u);
    EXPECT_TRUE(report.curve[9].isHard);  // level 10 is a marked hard level
    // The careful player's estimated effort must fit into the time given at every level.
    for (const CurvePoint& p : report.curve) EXPECT_LE(p.effort, static_cast<float>(p.time)) << p.number;
    EXPECT_NE(report.table.find("effort curve"), std::string::npos);
}

TEST_F(WorldCheckTest, NamesTheLevelThatBreaksARule) {
    // The edits index levels from zero and the messages count from one: the edit to level index 4
    // is reported as level 5.
    struct Case {
        const char* name;
        std::function<void(Json&, Json&)> edit;
        const char* message;
    } cases[] = {
        {"a time below the careful player's", [](Json& w, Json&) { w["levels"][4]["time"] = 20; },
         "level 5: a careful player needs about"},
        {"a spike: a late level's location early on",
         [](Json& w, Json&) {
             w["levels"][6]["location"] = "locations/level_169.json";
             w["levels"][6]["time"] = 400;  // time enough: still a jump in effort
         },
         "level 7: its effort"},
        {"look-alikes in a level not marked hard",
         [](Json& w, Json&) { w["levels"][10]["location"] = w["levels"][9]["location"]; }, "look alike"},
        {"a world without its Russian name",
         [](Json&, Json& t) { t["dataLang"]["ru"].erase("world_name_0"); }, "has no \"ru\" text"},
        {"a world with one checkpoint",
         [](Json& w, Json&) { w["checkPoints"].erase(w["checkPoints"].begin() + 1); }, "at least one more"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // Only a CheckFault is caught below; another exception, such as one from the JSON
            // reader, ends the test as a failure.
            Check(c.edit);
            ADD_FAILURE() << "no fault found";
        } catch (const CheckFault& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tt::locgen
