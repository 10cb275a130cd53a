// Packaged designer records: the shipped files load, broken files name the file and the field.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "gamecore/data/DataError.h"
#include "gamecore/data/JsonFields.h"
#include "gamecore/data/MainGameData.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty string, which Edit then reports as text not found.
std::string ReadFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The stream closes on return, so the text is on disk before the next load.
void WriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::trunc);
    out << text;
}

// A copy of the packaged data folder in which a test may break one file.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        // The test name gives each test its own folder, and the removal below clears what an
        // interrupted run may have left.
        dir = fs::temp_directory_path() /
              ("tt_data_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        // The name of a parameterised test contains a slash, as in
        // LoadingFailsNamingTheFileAndTheField/TextForNumber, so the path may be two folders deep
        // and both have to be made.
        fs::create_directories(dir);
        for (const auto& entry : fs::directory_iterator(MainGameData::PackagedDataDir())) {
            // copy_file reports an error for a directory, so the packaged folder has to stay flat
            // for this fixture.
            fs::copy_file(entry.path(), dir / entry.path().filename());
        }
    }
    void TearDown() override { fs::remove_all(dir); }

    // Replaces the first occurrence of `from` in a copied file.
    void Edit(const std::string& file, const std::string& from, const std::string& to) {
        std::string text = ReadFile(dir / file);
        const auto at = text.find(from);
        // Stops when the shipped file no longer holds the text to replace. The assertion leaves
        // only this method, and the calling test goes on.
        ASSERT_NE(at, std::string::npos) << from << " not in " << file;
        text.replace(at, from.size(), to);
        WriteFile(dir / file, text);
    }

    // Loads the copied folder into fresh data and returns the error message, or an empty string
    // when loading succeeds. An exception other than DataError passes through and fails the test.
    std::string LoadError() {
        MainGameData data;
        try {
            data.Load(dir);
        } catch (const DataError& e) {
            return e.what();
        }
        return {};
    }

    fs::path dir;
};

TEST(PackagedData, ShippedRecordsLoadWithEveryLeagueAndPack) {
    MainGameData data;
    data.Load(MainGameData::PackagedDataDir());

    std::set<League> leagues;
    for (const LeagueData& league : data.GetLeaderboard()->Leagues()) leagues.insert(league.league);
    // Walks the enum by number from none to Diamond, so a league placed between them is required
    // in the shipped file as well.
    for (int l = static_cast<int>(League::none); l <= static_cast<int>(League::Diamond); ++l) {
        EXPECT_TRUE(leagues.contains(static_cast<League>(l))) << "league " << l;
    }
    const auto shop = data.GetShopData();
    // The flag false asks for full-price packs, so each of these kinds must have one and not just
    // a discounted version.
    for (int pack : {50, 51, 52, 53, 54, 101})
        EXPECT_NE(shop->GetPackByType(EnumID(pack), false), nullptr) << pack;
    EXPECT_FALSE(data.GetBeginCurrencyValue()->CurrencyValues().empty());
    EXPECT_GT(data.GetAdsData()->Reward(), 0);
    EXPECT_EQ(data.GetOffers().size(), data.offers.size());
    EXPECT_EQ(data.RemoteConfig().projectName, "trinket-trove");
}

// One edit to one shipped file. The text in from must match that file exactly, spaces included, so
// changing a packaged value used here means changing the case too.
struct BrokenFile {
    const char* name;
    const char* file;
    const char* from;
    const char* to;
    const char* expected;  // part of the message naming the field
};

// Joins the copied folder with the test parameter, so each case breaks its own fresh copy.
class BrokenFiles : public DataFolder, public ::testing::WithParamInterface<BrokenFile> {};

TEST_P(BrokenFiles, LoadingFailsNamingTheFileAndTheField) {
    const BrokenFile& c = GetParam();
    Edit(c.file, c.from, c.to);
    const std::string message = LoadError();
    EXPECT_NE(message.find(c.file), std::string::npos) << message;
    EXPECT_NE(message.find(c.expected), std::string::npos) << message;
}

// Each edit except NotJson leaves valid JSON, so the failure comes from reading the fields.
// ObjectForList, for example, puts an object under "currencyValues" and moves the old list to
// "unused" to keep the brackets balanced. Indices in the expected paths count from zero, so
// packsForReal[1] is the second pack. The number 99999999999 is more than a 32-bit integer can
// hold.
INSTANTIATE_TEST_SUITE_P(
    Records, BrokenFiles,
    ::testing::Values(BrokenFile{"TextForNumber", "ads.json", "\"reward\": 25", "\"reward\": \"lots\"",
                                 "field \"reward\": expected an integer, found a string"},
                      BrokenFile{"NestedIdentifier", "shop.json", "\"packType\": {\"value\": 51}",
                                 "\"packType\": {\"value\": \"51\"}",
                                 "field \"packsForReal[1].packType.value\""},
                      BrokenFile{"FractionForInteger", "leaderboard.json", "\"maxPlayers\": 30",
                                 "\"maxPlayers\": 30.5", "field \"maxPlayers\": expected an integer"},
                      BrokenFile{"OutOfRange", "leaderboard.json", "\"durationLeague\": 259200",
                                 "\"durationLeague\": 99999999999",
                                 "field \"durationLeague\": number 99999999999 out of range"},
                      BrokenFile{"ObjectForList", "begin_currency.json", "\"currencyValues\": [",
                                 "\"currencyValues\": {\"a\": 1}, \"unused\": [",
                                 "field \"currencyValues\": expected an array"},
                      BrokenFile{"MisspeltField", "service.json", "\"helpEmail\"", "\"helpMail\"",
                                 "field \"helpMail\": unknown field"},
                      BrokenFile{"NotJson", "notifications.json", "\"notifications\": [",
                                 "\"notifications\" [", "not valid JSON"},
                      BrokenFile{"ListOfRecordsElement", "offers.json", "\"sale\": 0.5", "\"sale\": true",
                                 "field \"[1].offerProduct.sale\": expected a number, found a boolean"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(DataFolder, MissingFileIsNamed) {
    fs::remove(dir / "sfx.json");
    EXPECT_NE(LoadError().find("sfx.json: cannot be read"), std::string::npos);
}

TEST_F(DataFolder, AbsentMembersKeepTheirDefaults) {
    // The file is replaced by one with two members only. Leaving out a member is allowed and keeps
    // its default, unlike a misspelt name, which is an error.
    WriteFile(dir / "ads.json", R"({"idEntity": 7, "reward": 3})");
    MainGameData data;
    data.Load(dir);
    EXPECT_EQ(data.adsData->reward, 3);
    EXPECT_EQ(data.adsData->rewardWaitTime, 0);
}

TEST(Records, EnumIdIsAnObjectWithOneValue) {
    // The identifier is written as an object and not as a bare number, and the packaged files use
    // the same shape for packType.
    EXPECT_EQ(json_fields::Write(EnumID(1003)).dump(), R"({"value":1003})");
    EXPECT_EQ(json_fields::ParseRecord<EnumID>(R"({"value": 54})", "test", true), EnumID(54));
    EXPECT_EQ(EnumID(3).ToString(), "3");
    EXPECT_TRUE(EnumID::Empty().IsEmpty());
}

TEST(Records, DefaultPriceIsOneCentBelowTheBasePrice) {
    PackReal pack;
    pack.basePrice = 1;
    // One cent is taken from the whole price: 1 becomes $0.99 and 5 becomes $4.99.
    EXPECT_EQ(pack.DefaultPrice(), "$0.99");
    pack.basePrice = 5;
    EXPECT_EQ(pack.DefaultPrice(), "$4.99");
}

TEST(Records, PackOfADiscountOnlyKindIsNotAFullPricePack) {
    ShopData shop;
    PackReal sale;
    sale.packType = EnumID(52);
    shop.packsDiscountForReal.push_back(sale);
    // The same kind is looked up in a different list depending on the flag, so a pack that exists
    // only at a discount gives null for the full price. AllPacks still counts it.
    EXPECT_EQ(shop.GetPackByType(EnumID(52), false), nullptr);
    EXPECT_NE(shop.GetPackByType(EnumID(52), true), nullptr);
    EXPECT_EQ(shop.AllPacks().size(), 1u);
}

TEST(Records, ExactClipIndexPastTheEndGivesTheLastSound) {
    SfxData sfx;
    // Kind 205 has a list of three sounds and no single one, while 206 has only a single sound.
    // Index 10 is cut to the last entry of the list, "c.oga", and the single sound is returned
    // whatever the index.
    sfx.audioClips.push_back({EnumID(205), "", {"a.oga", "b.oga", "c.oga"}});
    sfx.audioClips.push_back({EnumID(206), "single.oga", {}});
    EXPECT_EQ(sfx.GetClipExactIndex(EnumID(205), 10), "c.oga");
    EXPECT_EQ(sfx.GetClipExactIndex(EnumID(206), 10), "single.oga");
    EXPECT_EQ(sfx.GetClip(EnumID(206)), "single.oga");
    // An unknown kind does not throw: the lookup of one sound gives an empty string and the lookup
    // of the list gives null.
    EXPECT_EQ(sfx.GetClip(EnumID(999)), "");
    EXPECT_EQ(sfx.GetClips(EnumID(999)), nullptr);
}

}  // namespace
}  // namespace tt
