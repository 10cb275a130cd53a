// The game's remote groups: "hidden" (the level flow's numbers) and "bonus" (the booster list).
#include <gtest/gtest.h>

#include <unistd.h>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <map>

#include "gamecore/data/DataError.h"
#include "gamecore/remoteconfig/RemoteConfigRoot.h"
#include "gamecore/remoteconfig/RemoteValues.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/data/remote/HiddenRemoteEditor.h"
#include "tests/gamecore/KernelTestSupport.h"

namespace tt {
namespace {

// Each case gets its own MainData loaded from the packaged records. Without a published initor the
// getters serve those records; Build puts service values over them, and a further Build in the
// same case starts from what the earlier one published.
class HiddenRemoteTest : public ::testing::Test {
protected:
    HiddenRemoteTest() { data.Load(MainData::PackagedDataDir()); }

    // A remote build with these service values, published as the fetch does.
    void Build(const std::map<std::string, ConfigValue>& values) {
        // The remote values live only until Build returns, so the initor has to be filled within
        // the call.
        const RemoteValues remote(values);
        auto initor = data.GetRemoteConfigInitor();
        ASSERT_NE(initor, nullptr);
        RemoteConfigRoot::CreateFromDefault(data, &remote, initor.get());
        // Publishing comes last: if CreateFromDefault throws, the initor published before stays in
        // use.
        data.RemoteConfig().SetInitor(initor);
    }

    MainData data;
};

// Pointers are compared, so the getters must hand out the packaged records themselves, not equal
// copies.
TEST_F(HiddenRemoteTest, WithoutABuildThePackagedRecordsServe) {
    EXPECT_EQ(data.GetRemoteInitor(), nullptr);
    EXPECT_EQ(data.GetHiddenGameData().get(), data.hiddenData.get());
    EXPECT_EQ(data.GetBonusData().get(), data.bonusData.get());
}

TEST_F(HiddenRemoteTest, OnlyTheConfigurableNumbersComeFromTheService) {
    // The key in capitals still reaches PriceClearSlots, so letter case does not matter in names.
    // The streak and the worlds are sent too, to show that such values are ignored.
    Build({{"PRICECLEARSLOTS_hid", ConfigValue("999")},
           {"maxWinStreak_hid", ConfigValue("9")},
           {"timeRestoreHeart_hid", ConfigValue("77")},
           {"worlds_hid", ConfigValue("[]")}});
    const auto hidden = data.GetHiddenGameData();
    EXPECT_NE(hidden.get(), data.hiddenData.get());
    EXPECT_EQ(hidden->PriceClearSlots(), 999);
    EXPECT_EQ(hidden->TimeRestoreHeart(), 77);
    EXPECT_EQ(hidden->MaxWinStreak(), data.hiddenData->maxWinStreak);  // not remote
    EXPECT_EQ(hidden->Worlds(), data.hiddenData->worlds);              // never remote
    EXPECT_EQ(hidden->Id(), data.hiddenData->id);
    EXPECT_EQ(hidden->MaxCountHeart(), data.hiddenData->maxCountHeart);  // no value: the fallback
}

TEST_F(HiddenRemoteTest, ALaterBuildFallsBackToTheEarlierOnesValues) {
    Build({{"priceClearSlots_hid", ConfigValue("999")}});
    // This build sends no clear price, yet 999 survives it, because the values published before
    // serve as its fallback.
    Build({{"addTimeForAds_hid", ConfigValue("45")}});
    EXPECT_EQ(data.GetHiddenGameData()->PriceClearSlots(), 999);
    EXPECT_EQ(data.GetHiddenGameData()->AddTimeForAds(), 45);
}

TEST_F(HiddenRemoteTest, TheBoosterListIsReplacedAsAWhole) {
    Build({{"bonuses_bn",
            ConfigValue(R"([{"price": 5, "name": "b", "lockLevel": 1, "bonusType": {"value": 3}}])")}});
    const auto bonus = data.GetBonusData();
    // Stops before the index [0] below if the list is empty. A single entry also shows that the
    // packaged boosters are not merged in.
    ASSERT_EQ(bonus->Bonuses().size(), 1u);
    EXPECT_EQ(bonus->Bonuses()[0].price, 5);
    EXPECT_EQ(bonus->Bonuses()[0].countAdd, 1);  // absent members keep their defaults
    EXPECT_EQ(bonus->Bonuses()[0].bonusType, EnumID(3));
    EXPECT_EQ(bonus->Id(), data.bonusData->idEntity);
}

// A JSON text that does not fit costs only its field; a number that is not one fails the whole
// build (the fetch then logs "Error create root" and serves the packaged records).
TEST_F(HiddenRemoteTest, ABadJsonTextKeepsItsFallbackAndABadNumberFailsTheBuild) {
    // Has to exist before the build that reports the broken text, or the message would be missed.
    test::LogCatcher logs;
    Build({{"bonuses_bn", ConfigValue("[{oops")}, {"priceClearSlots_hid", ConfigValue("12")}});
    EXPECT_EQ(data.GetBonusData()->Bonuses(), data.bonusData->bonuses);
    EXPECT_EQ(data.GetHiddenGameData()->PriceClearSlots(), 12);
    EXPECT_TRUE(logs.Contains(log::Level::Error, "bonuses_bn"));
    EXPECT_THROW(Build({{"priceClearSlots_hid", ConfigValue("lots")}}), DataError);
}

// A refused number leaves the packaged value in place: here a repeat index below 0, a
// timeRestoreHeart or timeInfinityHearts of 0 and a maxCountHeart of -2. The first case, 1, is
// accepted.
TEST_F(HiddenRemoteTest, NumbersThatWouldBreakTheLevelFlowAreRefused) {
    const int levels = static_cast<int>(data.hiddenData->worlds.at(0).levels.size());
    struct Case {
        const char* key;
        const char* value;
        int (*read)(const IHiddenGameData&);
        int expected;
    };
    const Case cases[] = {
        {"indexLevelStartRepeat_hid", "1", [](const IHiddenGameData& d) { return d.IndexLevelStartRepeat(); },
         1},
        {"indexLevelStartRepeat_hid", "-1",
         [](const IHiddenGameData& d) { return d.IndexLevelStartRepeat(); },
         data.hiddenData->indexLevelStartRepeat},
        {"timeRestoreHeart_hid", "0", [](const IHiddenGameData& d) { return d.TimeRestoreHeart(); },
         data.hiddenData->timeRestoreHeart},
        {"maxCountHeart_hid", "-2", [](const IHiddenGameData& d) { return d.MaxCountHeart(); },
         data.hiddenData->maxCountHeart},
        {"timeInfinityHearts_hid", "0", [](const IHiddenGameData& d) { return d.TimeInfinityHearts(); },
         data.hiddenData->timeInfinityHearts},
    };
    for (const Case& c : cases) {
        // Clears the earlier case's build, which would otherwise be the fallback: after the
        // accepted 1, the refused -1 would give 1 instead of the packaged index.
        data.RemoteConfig().SetInitor(nullptr);
        Build({{c.key, ConfigValue(c.value)}});
        EXPECT_EQ(c.read(*data.GetHiddenGameData()), c.expected) << c.key << " = " << c.value;
    }
    data.RemoteConfig().SetInitor(nullptr);
    test::LogCatcher logs;
    // Levels are indexed from 0, so an index equal to their count is the first one past the end:
    // with 12 levels, 11 is the last that fits.
    Build({{"indexLevelStartRepeat_hid", ConfigValue(std::to_string(levels))}});
    EXPECT_EQ(data.GetHiddenGameData()->IndexLevelStartRepeat(), data.hiddenData->indexLevelStartRepeat);
    EXPECT_TRUE(logs.Contains(log::Level::Error, "indexLevelStartRepeat_hid"));
}

TEST_F(HiddenRemoteTest, TheTemplateListsTheGamesGroups) {
    const auto initor = data.GetRemoteConfigInitor();
    auto root =
        RemoteConfigRoot::CreateFromDefault(data, static_cast<const RemoteValues*>(nullptr), initor.get());
    root->ManualFillGroups(initor.get());
    ASSERT_TRUE(root->parameterGroups.contains("hidden"));
    ASSERT_TRUE(root->parameterGroups.contains("bonus"));
    const auto& hidden = root->parameterGroups.at("hidden").parameters;
    for (const char* key :
         {"maxCountHeart_hid", "levelShowReview_hid", "addHeartForAds_hid", "timeRestoreHeart_hid",
          "priceUpdateHearts_hid", "indexLevelStartRepeat_hid", "startBonusTime_hid", "addTimeForAds_hid",
          "addTimeForMoney_hid", "priceAddTimeForMoney_hid", "priceClearSlots_hid", "timeInfinityHearts_hid",
          "isDisableAccept_hid"}) {
        EXPECT_TRUE(hidden.contains(key)) << key;
    }
    // With the 13 keys above all present, this count rules out any other; a new remote number has
    // to be added to both.
    EXPECT_EQ(hidden.size(), 13u);
    EXPECT_EQ(root->parameterGroups.at("bonus").parameters.size(), 1u);
    EXPECT_TRUE(root->parameterGroups.at("bonus").parameters.contains("bonuses_bn"));
}

TEST(HiddenDataFiles, ARepeatStartBeyondAWorldIsRefused) {
    const auto dir =
        std::filesystem::temp_directory_path() / ("tt-hidden-data-" + std::to_string(::getpid()));
    // Clears what an earlier run with the same process id left, since copying onto existing files
    // would fail. The copy takes only the files directly in the directory.
    std::filesystem::remove_all(dir);
    std::filesystem::copy(MainData::PackagedDataDir(), dir);
    {
        std::ifstream in(dir / "hidden_game.json");
        nlohmann::ordered_json hidden = nlohmann::ordered_json::parse(in);
        hidden["indexLevelStartRepeat"] = 100000;
        // The unnamed stream is closed at the end of this statement, so the file is complete
        // before Load reads it.
        std::ofstream(dir / "hidden_game.json") << hidden.dump();
    }
    MainData broken;
    try {
        broken.Load(dir);
        // Records the failure without leaving the test, so the directory is still removed.
        ADD_FAILURE() << "loaded";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find("hidden_game.json: field \"indexLevelStartRepeat\""),
                  std::string::npos)
            << e.what();
    }
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tt
