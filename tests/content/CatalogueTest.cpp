/*
 * Checks the art catalogue's parser on a small fixture and then the real catalogue on its content.
 * The fixture is first read as it stands, then spoiled in one place per case to see that the
 * parser refuses it with a message giving file and field. The shipped catalogue is held to minimum
 * counts and a list of interface icons, so it can grow without touching the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "tools/bake-art/Catalogue.h"

namespace tt::art {
namespace {

// Parsed anew on each call, so a case's edit never reaches the next one.
nlohmann::json Base() {
    std::ifstream in(std::string(TT_CONTENT_TEST_DATA) + "/missing_icon_catalogue.json");
    return nlohmann::json::parse(in);
}

TEST(CatalogueTest, ReadsThemesObjectsAndAreas) {
    // The parser gets the text itself; the file name is only a label for its messages.
    const Catalogue c = ParseCatalogue(Base().dump(), "tiny.json");
    ASSERT_EQ(c.themes.size(), 1u);
    EXPECT_EQ(c.themes[0].objects.size(), 6u);
    EXPECT_EQ(c.FindObject("d2")->icon, "dot");
    EXPECT_EQ(c.FindObject("box")->id, 2);
    EXPECT_FLOAT_EQ(c.themes[0].areas[0].x1, 0.9f);
}

// The edits capture nothing, which lets the lambdas convert to a plain function pointer.
struct BadCase {
    const char* name;
    void (*edit)(nlohmann::json&);
    const char* message;  // must appear in the error
};

TEST(CatalogueTest, BadEntriesNameTheFileAndField) {
    // JSON objects are written with sorted keys. In the shared id case "box" therefore claims id 1
    // early, and the error comes up at the other object holding it, naming "box" as the earlier
    // user.
    const std::vector<BadCase> cases = {
        {"unknown field", [](nlohmann::json& j) { j["objects"]["dot"]["colour"] = "red"; },
         "objects.dot: unknown field \"colour\""},
        {"shared object id", [](nlohmann::json& j) { j["objects"]["box"]["id"] = 1; },
         "object id 1 is already used by \"box\""},
        {"theme names an unknown object",
         [](nlohmann::json& j) { j["themes"]["tiny"]["objects"].push_back("ghost"); },
         "themes.tiny.objects: \"ghost\" is not in \"objects\""},
        {"object twice in a theme",
         [](nlohmann::json& j) { j["themes"]["tiny"]["objects"].push_back("dot"); }, "\"dot\" appears twice"},
        {"area outside the location", [](nlohmann::json& j) { j["themes"]["tiny"]["areas"][0][2] = 1.5; },
         "themes.tiny.areas[0]"},
        {"wrong type", [](nlohmann::json& j) { j["atlas"]["padding"] = "two"; },
         "atlas.padding: expected an integer"},
        {"creature also an object",
         [](nlohmann::json& j) {
             j["creatures"]["dot"] = {{"id", 50}, {"faces", "left"}, {"speed", 1}};
         },
         "creatures.dot: a creature cannot also be a still object"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.name);
        nlohmann::json j = Base();
        // Done outside the try block, so an exception from a faulty edit is not mistaken for the
        // parser's refusal.
        c.edit(j);
        try {
            ParseCatalogue(j.dump(), "bad.json");
            // Records the failure without leaving the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted";
        } catch (const std::runtime_error& e) {
            const std::string what = e.what();
            // Searching backwards from position 0 can match only at the start, which makes this a
            // prefix check.
            EXPECT_EQ(what.rfind("bad.json: ", 0), 0u) << what;
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
        }
    }
}

TEST(CatalogueTest, ShippedCatalogueHasTheThemesAndInterfaceIconsTheGameNeeds) {
    const Catalogue c =
        LoadCatalogue(std::string(TT_CONTENT_TEST_DATA) + "/../../../assets/art/catalogue.json");
    EXPECT_GE(c.themes.size(), 16u);
    EXPECT_GE(c.objects.size(), 400u);
    for (const char* icon : {"heart", "coin", "star", "booster_magnet", "booster_return", "booster_compass",
                             "booster_freeze", "lock", "gift", "trophy", "settings", "close", "play"}) {
        bool found = false;
        for (const auto& [name, illustration] : c.ui) found = found || name == icon;
        EXPECT_TRUE(found) << icon;
    }
    // The theme count above also keeps this loop from passing on an empty list.
    for (const CatalogueTheme& t : c.themes) {
        EXPECT_GE(t.objects.size(), 24u) << t.name;
        EXPECT_FALSE(t.creatures.empty()) << t.name;
    }
}

}  // namespace
}  // namespace tt::art
