// Every data kind through its one field list: the packaged files read and write back the same
// fields, and the remote configuration template's defaults, read back as service values, give twins
// that answer as the packaged records and write the same template again.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "gamecore/data/JsonFields.h"
#include "gamecore/remoteconfig/RemoteConfigRoot.h"
#include "gamecore/remoteconfig/RemoteValues.h"
#include "hiddenobject/data/MainData.h"

namespace tt {
namespace {

// The names come back as a sorted set, so two objects compare equal whatever order their members
// were written in. Values are ignored here; the round trip checks those.
std::set<std::string> Members(const Json& object) {
    std::set<std::string> names;
    for (const auto& [name, value] : object.items()) names.insert(name);
    return names;
}

// Reads the file, writes the record, reads that again: the second writing is the first, and it
// names the file's members (all of them, or only some when `allMembers` is false: then the others
// are not read here).
template <typename T>
void ExpectRoundTrip(const std::string& file, bool allMembers = true) {
    // One test calls this helper for ten files, so the trace puts the file's name into each
    // failure message.
    SCOPED_TRACE(file);
    const std::filesystem::path path = MainData::PackagedDataDir() / file;
    const std::string content = json_fields::ReadTextFile(path);
    // The same text is parsed twice: here as a plain tree, which keeps every member name of the
    // file, and below as a record, which keeps just the fields in its list.
    const Json text = json_fields::ParseText(content, file);
    const Json written = json_fields::Write(json_fields::ParseRecord<T>(content, file, allMembers));
    // The second read asks for all members even when the first did not, because the written text
    // holds nothing beyond the record's own fields.
    const Json again = json_fields::Write(json_fields::ParseRecord<T>(written.dump(), "written", true));
    EXPECT_EQ(again, written);
    // For a list, the names of its first element stand for the whole, so a packaged list must hold
    // at least one element. The comparison of the two writings above still covers every element.
    const Json& first = text.is_array() ? text.at(0) : text;
    const Json& firstWritten = written.is_array() ? written.at(0) : written;
    const std::set<std::string> inFile = Members(first), inRecord = Members(firstWritten);
    if (allMembers) {
        // Equality works both ways: a file member missing from the field list fails, and so does a
        // written field the file lacks.
        EXPECT_EQ(inRecord, inFile);
    } else {
        // Only one direction is checked here: each written field must exist in the file, while
        // file members outside the record are allowed.
        for (const std::string& name : inRecord) EXPECT_TRUE(inFile.contains(name)) << name;
    }
}

TEST(RecordFields, EveryPackagedRecordWritesBackTheFieldsItRead) {
    ExpectRoundTrip<AdsData>("ads.json");
    ExpectRoundTrip<ShopData>("shop.json");
    // The offers are a list of records, so this call takes the array branches of the helper.
    ExpectRoundTrip<std::vector<OfferData>>("offers.json");
    ExpectRoundTrip<OurGameData>("our_games.json");
    ExpectRoundTrip<ServiceData>("service.json");
    ExpectRoundTrip<NotificationData>("notifications.json");
    ExpectRoundTrip<LeaderboardData>("leaderboard.json");
    ExpectRoundTrip<BeginCurrencyValue>("begin_currency.json");
    ExpectRoundTrip<BonusData>("bonus.json");
    // The level flow's file also names its worlds, test level and movements, read apart.
    ExpectRoundTrip<HiddenGameData>("hidden_game.json", false);
}

// Builds the root from the packaged data, fills its groups and writes it as text. Null `values`
// gives the template of the packaged defaults; otherwise the records are built with those values
// at hand. The local `initor` keeps the object alive while both calls use its raw pointer.
std::string TemplateOf(const MainData& data, const RemoteValues* values) {
    const auto initor = data.GetRemoteConfigInitor();
    auto root = RemoteConfigRoot::CreateFromDefault(data, values, initor.get());
    root->ManualFillGroups(initor.get());
    return root->ToTemplateJson();
}

// Every getter of the kind's list, twin against packaged record.
#define TT_EXPECT_SAME_FIELD(type, member, Getter, how) \
    EXPECT_EQ(twin.Getter(), packaged.Getter()) << #Getter;
// A field list calls its two macros with different arguments: this one gets no type. Both use just
// the getter, so a field added to a list is compared here without touching the test.
#define TT_EXPECT_SAME_KEPT(member, Getter, how) EXPECT_EQ(twin.Getter(), packaged.Getter()) << #Getter;
// The per-field macros refer to `twin` and `packaged` by name, so both must be declared under
// these names before the list expands. The braces give each use its own scope, which lets one test
// body use the macro many times.
#define TT_EXPECT_SAME_KIND(LIST, twinRecord, packagedRecord) \
    {                                                         \
        const auto& twin = twinRecord;                        \
        const auto& packaged = packagedRecord;                \
        LIST(TT_EXPECT_SAME_FIELD, TT_EXPECT_SAME_KEPT)       \
    }

TEST(RecordFields, TheTemplatesDefaultsReadBackGiveTheSameTwinsAndTemplate) {
    MainData data;
    data.Load(MainData::PackagedDataDir());
    const std::string first = TemplateOf(data, nullptr);

    // One flat map holds the parameters of every group. `emplace` keeps the first value of a
    // repeated key, so the keys have to differ between groups, as their suffixes (`_ad`, `_sh`,
    // `_0_off`) make them.
    std::map<std::string, ConfigValue> values;
    const auto loaded = RemoteConfigRoot::FromTemplateJson(first, "template");
    for (const auto& [name, group] : loaded->parameterGroups) {
        for (const auto& [key, param] : group.parameters) {
            ASSERT_TRUE(param.defaultValue.has_value()) << key;
            values.emplace(key, ConfigValue(param.defaultValue->value));
        }
    }
    // Guards against an empty pass: with few or no values read back, the comparisons below would
    // say little about reading remote values.
    ASSERT_GT(values.size(), 60u);
    const RemoteValues remote(values);
    // Compares whole texts, so a number or JSON value that changed its form on the way through a
    // string would show up here.
    EXPECT_EQ(TemplateOf(data, &remote), first);

    const auto initor = data.GetRemoteConfigInitor();
    // The groups are not filled this time, because only the typed records of the root are compared
    // below.
    const auto root = RemoteConfigRoot::CreateFromDefault(data, &remote, initor.get());
    TT_EXPECT_SAME_KIND(TT_ADS_FIELDS, *root->adsJsonData, *data.adsData)
    TT_EXPECT_SAME_KIND(TT_SHOP_FIELDS, *root->shopJsonData, *data.shopData)
    TT_EXPECT_SAME_KIND(TT_OUR_GAMES_FIELDS, *root->ourGameDataJson, *data.ourGames)
    TT_EXPECT_SAME_KIND(TT_SERVICE_FIELDS, *root->serviceJsonData, *data.serviceData)
    TT_EXPECT_SAME_KIND(TT_NOTIFICATION_FIELDS, *root->notificationJsonData, *data.notificationData)
    TT_EXPECT_SAME_KIND(TT_LEADERBOARD_FIELDS, *root->leaderboardJsonData, *data.leaderboard)
    TT_EXPECT_SAME_KIND(TT_BEGIN_CURRENCY_FIELDS, *root->beginCurrencyJsonData, *data.beginCurrencyValue)
    ASSERT_EQ(root->offers.size(), data.offers.size());
    // The sizes were asserted equal above, so one index is valid in both lists. The macro expands
    // to a braced block and can be the loop's body as it stands.
    for (std::size_t i = 0; i < data.offers.size(); ++i)
        TT_EXPECT_SAME_KIND(TT_OFFER_FIELDS, *root->offers[i], *data.offers[i])
    data.RemoteConfig().SetInitor(initor);
    const auto hidden = data.GetHiddenGameData();
    // The getter must now hand out another object than the packaged one. If both pointers were the
    // same, the field checks below would compare a record with itself and pass whatever happened.
    ASSERT_NE(hidden.get(), data.hiddenData.get());
    // The fields of this one record are split over two lists, so the same pair is compared twice,
    // once for each list.
    TT_EXPECT_SAME_KIND(TT_MAIN_PLAY_FIELDS, *hidden, *data.hiddenData)
    TT_EXPECT_SAME_KIND(TT_HIDDEN_GAME_FIELDS, *hidden, *data.hiddenData)
    const auto bonus = data.GetBonusData();
    ASSERT_NE(bonus.get(), data.bonusData.get());
    TT_EXPECT_SAME_KIND(TT_BONUS_FIELDS, *bonus, *data.bonusData)
}

// The console's template: the keys and value types of every group, as the published configuration
// has them (N: number, B: boolean, S: string, J: JSON text; one offer group per packaged offer).
TEST(RecordFields, TheTemplateKeepsEveryGroupsKeysAndValueTypes) {
    // Each string is compared whole, so its entries must stand in the order in which the parsed
    // group iterates its parameters, separated by single spaces.
    const std::map<std::string, std::string> expected = {
        {"ads", "isDisableAccept_ad:B rewardWaitTime_ad:N reward_ad:N"},
        {"begin_currency", "currencyValues_bc:J isDisableAccept_bc:B"},
        {"bonus", "bonuses_bn:J"},
        {"hidden",
         "addHeartForAds_hid:N addTimeForAds_hid:N addTimeForMoney_hid:N indexLevelStartRepeat_hid:N "
         "isDisableAccept_hid:B levelShowReview_hid:N maxCountHeart_hid:N priceAddTimeForMoney_hid:N "
         "priceClearSlots_hid:N priceUpdateHearts_hid:N startBonusTime_hid:N timeInfinityHearts_hid:N "
         "timeRestoreHeart_hid:N"},
        {"leaderboard",
         "durationLeague_ld:N goldForSecondPlace_ld:N isDisableAccept_ld:B leagues_ld:J levelOpen_ld:N "
         "levelStartShowingInterstitial_ld:N maxPlayers_ld:N maxStarForWin_ld:N maxWinRate_ld:N "
         "minStarForWin_ld:N minWinRate_ld:N minusStarForLose_ld:N starsToLose_ld:N"},
        {"notification", "isDisableAccept_not:B notifications_not:J timeDelayInSeconds_not:N"},
        {"our_games",
         "isDisableAccept_ougg:B links_ougg:J mainDescription_ougg:S mainGameImageUrl_ougg:S "
         "mainItem_ougg:J"},
        {"service_param",
         "category_ser:S endPointFunctions_ser:S endPointPurchase_ser:S helpEmail_ser:S "
         "isDisableAccept_ser:B "
         "isPresentMode_ser:B privacyPolicy_ser:S"},
        {"shop", "isDisableAccept_sh:B packsDiscountForReal_sh:J packsForReal_sh:J"},
    };
    // The pattern for one offer's group: `#` stands for the offer's index.
    const std::string offer =
        "description2_#_off:S description_#_off:S imageLink_#_off:S linkOpen_#_off:S nameEntity_#_off:S "
        "offerDuration_#_off:N offerProduct_#_off:J rewardValue_#_off:N startDate_#_off:S";

    MainData data;
    data.Load(MainData::PackagedDataDir());
    const auto root = RemoteConfigRoot::FromTemplateJson(TemplateOf(data, nullptr), "template");
    std::map<std::string, std::string> actual;
    for (const auto& [name, group] : root->parameterGroups) {
        std::string keys;
        for (const auto& [key, param] : group.parameters) {
            // Adds the key and the first letter of its type's name, with a space before every
            // entry but the first. A boolean `isDisableAccept_ad` adds `isDisableAccept_ad:B`.
            keys +=
                (keys.empty() ? "" : " ") + key + ":" + std::string(ToString(param.valueType)).substr(0, 1);
        }
        actual[name] = keys;
    }
    std::map<std::string, std::string> all = expected;
    for (std::size_t i = 0; i < data.offers.size(); ++i) {
        std::string keys = offer;
        // Replaces until no `#` is left, which ends because the inserted digits contain none. For
        // offer 0, `startDate_#_off:S` becomes `startDate_0_off:S` in the group `offer_0`.
        for (auto at = keys.find('#'); at != std::string::npos; at = keys.find('#'))
            keys.replace(at, 1, std::to_string(i));
        all["offer_" + std::to_string(i)] = keys;
    }
    // Comparing the full maps also catches a group that is missing or was added, not just changed
    // keys.
    EXPECT_EQ(actual, all);
}

}  // namespace
}  // namespace tt
