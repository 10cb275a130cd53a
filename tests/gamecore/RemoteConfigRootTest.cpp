// Remote twins: the key rule, per-field fallback, lists and nested records, wrong-typed values,
// offers, layering over an earlier build, the game module's initor and the template.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "RemoteTestSupport.h"
#include "gamecore/remoteconfig/ConfigFieldBuilder.h"
#include "gamecore/remoteconfig/RemoteConfigData.h"
#include "gamecore/remoteconfig/RemoteConfigInitors.h"
#include "gamecore/remoteconfig/RemoteConfigRoot.h"
#include "gamecore/remoteconfig/groups/ConfigGroups.h"

namespace tt {
namespace {

using testing_support::LogLines;
using testing_support::ServiceWithStoredValues;
using testing_support::TempFolder;
using Values = std::map<std::string, std::string>;

// Each test gets a new MainGameData loaded from the packaged data and a new temp folder for the
// service's storage file, so neither stored values nor a root can pass from one test to another.
class RemoteRoot : public ::testing::Test {
protected:
    RemoteRoot() : dir("remote_root") { data.Load(MainGameData::PackagedDataDir()); }

    // Builds and publishes a root from `values`, as a launch with those active values does.
    void Publish(const Values& values) {
        // Each call rewrites the same storage file, so a second Publish in one test serves only
        // its own values. Anything left from the first one comes through the earlier root, not
        // through the file.
        data.RemoteConfig().SetService(ServiceWithStoredValues(dir.Path(), values));
        data.RemoteConfig().CreateRootFromActiveValues();
        // A fatal assertion ends only this helper, not the test that called it; the caller's next
        // lines still run.
        ASSERT_NE(data.RemoteConfig().Root(), nullptr);
    }

    TempFolder dir;
    MainGameData data;
};

// The key is the field name, then the index if there is one, then the group suffix, joined by
// underscores. Index -1 means no index. RemoteKey lowers the case and TemplateKey keeps it:
// offerDuration with index 2 gives offerduration_2_off for lookups and offerDuration_2_off for the
// template.
TEST(RemoteKey, FieldNameGroupSuffixAndListIndex) {
    struct Case {
        const char* field;
        const BaseGroupDescription& group;
        int index;
        const char* key;
        const char* templateKey;
    };
    const Case cases[] = {
        {"reward", groups::AdsGroup(), -1, "reward_ad", "reward_ad"},
        {"rewardWaitTime", groups::AdsGroup(), -1, "rewardwaittime_ad", "rewardWaitTime_ad"},
        {"endPointFunctions", groups::ServiceGroup(), -1, "endpointfunctions_ser", "endPointFunctions_ser"},
        {"offerDuration", groups::OfferGroup(), 2, "offerduration_2_off", "offerDuration_2_off"},
        {"levelStartShowingInterstitial", groups::LeaderboardGroup(), -1, "levelstartshowinginterstitial_ld",
         "levelStartShowingInterstitial_ld"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RemoteKey(c.field, c.group, c.index), c.key);
        EXPECT_EQ(TemplateKey(c.field, c.group, c.index), c.templateKey);
    }
    // The same index also names the template group, so the offer at index 1 is listed under
    // offer_1 with keys that contain _1_.
    EXPECT_EQ(groups::OfferGroup().CreateNameGroup(1), "offer_1");
}

TEST_F(RemoteRoot, WithoutServiceValuesEveryTwinEqualsItsPackagedRecord) {
    Publish({});
    const auto ads = data.GetAdsData();
    // The equalities below would hold trivially if the getter handed back the packaged record, so
    // the two pointers must differ first.
    EXPECT_NE(ads.get(), data.adsData.get());  // the twin, not the packaged record
    EXPECT_EQ(ads->Reward(), data.adsData->reward);
    EXPECT_EQ(ads->RewardWaitTime(), data.adsData->rewardWaitTime);
    EXPECT_EQ(ads->Id(), data.adsData->idEntity);
    EXPECT_EQ(data.GetShopData()->PacksForReal(), data.shopData->packsForReal);
    EXPECT_EQ(data.GetLeaderboard()->Leagues(), data.leaderboard->leagues);
    EXPECT_EQ(data.GetLeaderboard()->MinWinRate(), data.leaderboard->minWinRate);
    EXPECT_EQ(data.GetNotificationData()->Notifications(), data.notificationData->notifications);
    EXPECT_EQ(data.GetBeginCurrencyValue()->CurrencyValues(), data.beginCurrencyValue->currencyValues);
    EXPECT_EQ(data.GetOurGameData()->IsDisableAccept(), data.ourGames->isDisableAccept);
    EXPECT_EQ(data.GetServiceData()->HelpEmail(), data.serviceData->helpEmail);
    // The sizes must match before [1] is read, and the packaged data has to hold at least two
    // offers for it.
    ASSERT_EQ(data.GetOffers().size(), data.offers.size());
    EXPECT_EQ(data.GetOffers()[1]->GetOfferProduct(), data.offers[1]->offerProduct);
}

// One case of the Overrides suite: the values to publish and the check to run on the data
// afterwards.
struct Override {
    // Becomes part of the test's name, so it must be unique in the suite and hold only letters,
    // digits and underscores.
    const char* name;
    Values values;
    std::function<void(const MainGameData&)> check;
};

class Overrides : public RemoteRoot, public ::testing::WithParamInterface<Override> {};

// A case sees the data only after the root is built, so its check compares the getters (remote
// twin) with the public members of MainGameData (packaged record).
TEST_P(Overrides, ServiceValueReplacesTheField) {
    Publish(GetParam().values);
    GetParam().check(data);
}

// Stored keys match in any letter case: REWARD_AD in the first case reaches the field whose key is
// reward_ad. The lambda at the end turns each case's name into its test name.
INSTANTIATE_TEST_SUITE_P(
    Fields, Overrides,
    ::testing::Values(
        Override{"KeyInCapitals",
                 {{"REWARD_AD", "40"}},
                 [](const MainGameData& d) { EXPECT_EQ(d.GetAdsData()->Reward(), 40); }},
        Override{"OtherFieldsKeepTheirFallback",
                 {{"rewardWaitTime_ad", "60"}},
                 [](const MainGameData& d) {
                     // Fallback works per field, not per record: the waiting time is stored and
                     // becomes 60, while the reward beside it has no stored value and stays as
                     // packaged.
                     EXPECT_EQ(d.GetAdsData()->RewardWaitTime(), 60);
                     EXPECT_EQ(d.GetAdsData()->Reward(), d.adsData->reward);
                 }},
        Override{"SinglePrecision",
                 {{"minWinRate_ld", "0.25"}},
                 [](const MainGameData& d) { EXPECT_FLOAT_EQ(d.GetLeaderboard()->MinWinRate(), 0.25f); }},
        Override{"Boolean",
                 {{"isDisableAccept_ougg", "false"}, {"isPresentMode_ser", "TRUE"}},
                 [](const MainGameData& d) {
                     // Flag texts are read in any letter case, as "false" and "TRUE" both count
                     // here.
                     EXPECT_FALSE(d.GetOurGameData()->IsDisableAccept());
                     EXPECT_TRUE(d.GetServiceData()->IsPresentMode());
                 }},
        Override{
            "Text",
            {{"helpEmail_ser", "help@example.org"}},
            [](const MainGameData& d) { EXPECT_EQ(d.GetServiceData()->HelpEmail(), "help@example.org"); }},
        Override{
            "ListOfRecordsWithIdentifiers",
            {{"packsForReal_sh",
              R"([{"idItem": "p1", "valueReward": 900, "basePrice": 2, "packType": {"value": 51}, "productType": 0}])"}},
            [](const MainGameData& d) {
                // The reference is used after the pointer returned by GetShopData may be gone, so
                // it relies on the data object keeping the record alive.
                const auto& packs = d.GetShopData()->PacksForReal();
                // A remote list replaces the packaged one as a whole and is not appended to it, so
                // exactly one pack is left. The check must come before packs[0], which an empty
                // list does not have.
                ASSERT_EQ(packs.size(), 1u);
                EXPECT_EQ(packs[0].idItem, "p1");
                EXPECT_EQ(packs[0].packType, EnumID(51));
                // The discount list belongs to the same shop record but has its own key, so
                // replacing one list leaves the other as packaged.
                EXPECT_EQ(d.GetShopData()->PacksDiscountForReal(), d.shopData->packsDiscountForReal);
            }},
        Override{"NestedRecord",
                 {{"mainItem_ougg", R"({"name": "Other", "urlAndroid": "market://other"})"}},
                 [](const MainGameData& d) {
                     EXPECT_EQ(d.GetOurGameData()->MainItem().name, "Other");
                     // The JSON object replaces the nested record completely. urlIos is not in it
                     // and therefore reads as empty, not as the packaged link.
                     EXPECT_EQ(d.GetOurGameData()->MainItem().urlIos, "");
                 }},
        Override{"ListOfLeagues",
                 {{"leagues_ld", R"([{"league": 1, "maxStars": 10, "reward": 5}])"}},
                 [](const MainGameData& d) {
                     ASSERT_EQ(d.GetLeaderboard()->Leagues().size(), 1u);
                     // The enum inside a list element comes from its number: 1 is read as Bronze.
                     EXPECT_EQ(d.GetLeaderboard()->Leagues()[0].league, League::Bronze);
                 }},
        Override{"StartingBalances",
                 {{"currencyValues_bc", R"([{"currencyType": {"value": 1000}, "value": 5000000000}])"}},
                 [](const MainGameData& d) {
                     ASSERT_EQ(d.GetBeginCurrencyValue()->CurrencyValues().size(), 1u);
                     // 5000000000 is above 2147483647, the largest 32-bit value, so this fails if
                     // the balance passes through a 32-bit integer on its way.
                     EXPECT_EQ(d.GetBeginCurrencyValue()->CurrencyValues()[0].value, 5000000000LL);
                 }},
        Override{"OfferByIndex",
                 {{"offerDuration_1_off", "100"}, {"nameEntity_0_off", "renamed"}},
                 [](const MainGameData& d) {
                     // The index in the key picks the offer. The duration stored under _1_ reaches
                     // only offer 1, and the name stored under _0_ reaches only offer 0, whose
                     // duration stays packaged.
                     EXPECT_EQ(d.GetOffers()[1]->OfferDuration(), 100);
                     EXPECT_EQ(d.GetOffers()[0]->OfferDuration(), d.offers[0]->offerDuration);
                     EXPECT_EQ(d.GetOffers()[0]->NameEntity(), "renamed");
                 }},
        Override{"OfferProductNamingOnlyTheProductReplacesTheWholeProduct",
                 {{"offerProduct_0_off", R"({"idItem": "other.product"})"}},
                 [](const MainGameData& d) {
                     const OfferProduct product = d.GetOffers()[0]->GetOfferProduct();
                     EXPECT_EQ(product.idItem, "other.product");
                     // Price and sale are missing from the JSON and read as 0, not as the packaged
                     // numbers. A remote product therefore has to carry every member it needs.
                     EXPECT_EQ(product.basePrice, 0);
                     EXPECT_EQ(product.sale, 0.0f);
                 }},
        Override{"OfferPastThePackagedListIsIgnored",
                 {{"offerDuration_5_off", "100"}},
                 [](const MainGameData& d) { EXPECT_EQ(d.GetOffers().size(), d.offers.size()); }},
        Override{"FieldsWithoutKeysComeFromTheFallback",
                 {{"id_ad", "5"}, {"typeOffer_0_off", R"({"value": 9})"}},
                 [](const MainGameData& d) {
                     // id_ad and typeOffer_0_off are what the key rule would give for these two
                     // fields, but the fields are not open to remote values, so the stored texts
                     // have no effect.
                     EXPECT_EQ(d.GetAdsData()->Id(), d.adsData->idEntity);
                     EXPECT_EQ(d.GetOffers()[0]->TypeOffer(), d.offers[0]->typeOffer);
                 }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// A case whose text is stored properly but cannot be turned into the field's JSON type;
// keepsFallback compares that one field with its packaged value.
struct WrongValue {
    const char* name;
    const char* key;
    const char* value;
    std::function<void(const MainGameData&)> keepsFallback;
};

class WrongJsonValues : public RemoteRoot, public ::testing::WithParamInterface<WrongValue> {};

// A JSON text that does not fit its field is logged; that field keeps its fallback and every other
// remote value still applies.
TEST_P(WrongJsonValues, FieldKeepsItsFallbackAndTheLogNamesTheKey) {
    const WrongValue& c = GetParam();
    // The sink collects lines only while this object lives, so it has to exist before Publish runs
    // the build.
    LogLines log;
    // The second, valid value shows that the build goes on past the bad one: it must still arrive
    // as 61.
    Publish({{c.key, c.value}, {"rewardWaitTime_ad", "61"}});
    c.keepsFallback(data);
    EXPECT_EQ(data.GetAdsData()->RewardWaitTime(), 61);
    // The log names the lower-case lookup key, so packsForReal_sh is searched for as
    // packsforreal_sh. Exactly one line is expected for one bad value.
    EXPECT_EQ(log.Count(log::Level::Error, {ToLower(c.key), "keeps its fallback value"}), 1);
    // This message belongs to a build that failed as a whole, which a misfit JSON text must not
    // cause.
    EXPECT_EQ(log.Count(log::Level::Error, {"Error create root"}), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, WrongJsonValues,
    ::testing::Values(WrongValue{"MalformedJson", "packsForReal_sh", "[{\"idItem\": ",
                                 [](const MainGameData& d) {
                                     EXPECT_EQ(d.GetShopData()->PacksForReal(), d.shopData->packsForReal);
                                 }},
                      WrongValue{"WrongTypeInsideJson", "packsForReal_sh",
                                 R"([{"idItem": "p", "basePrice": "two"}])",
                                 [](const MainGameData& d) {
                                     // One bad member rejects the complete list. The pack "p" is
                                     // not kept with its price left out; the field returns to all
                                     // the packaged packs.
                                     EXPECT_EQ(d.GetShopData()->PacksForReal(), d.shopData->packsForReal);
                                 }},
                      WrongValue{"ObjectForList", "leagues_ld", R"({"league": 1})",
                                 [](const MainGameData& d) {
                                     // A single object is not taken as a list of one element.
                                     EXPECT_EQ(d.GetLeaderboard()->Leagues(), d.leaderboard->leagues);
                                 }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Unlike WrongValue this has no check of its own, because the outcome is the same for every case:
// no root at all.
struct WrongScalar {
    const char* name;
    const char* key;
    const char* value;
};

class WrongScalarValues : public RemoteRoot, public ::testing::WithParamInterface<WrongScalar> {};

// A number or flag the service cannot read as one fails the whole build: the error names it, there
// is no root, and every record, even those with good remote values, is the packaged one.
TEST_P(WrongScalarValues, FailTheWholeBuildAndEveryRecordIsPackaged) {
    const WrongScalar& c = GetParam();
    LogLines log;
    // Publish cannot be used here, since it asserts that a root exists and this build must end
    // without one.
    data.RemoteConfig().SetService(
        ServiceWithStoredValues(dir.Path(), {{c.key, c.value}, {"rewardWaitTime_ad", "61"}}));
    data.RemoteConfig().CreateRootFromActiveValues();
    EXPECT_EQ(data.RemoteConfig().Root(), nullptr);
    // Without a root the getters return the packaged records themselves, hence the comparison of
    // pointers and not of values.
    EXPECT_EQ(data.GetAdsData().get(), data.adsData.get());
    // The valid 61 is dropped together with the bad value, in contrast to the JSON cases above,
    // where it is applied.
    EXPECT_EQ(data.GetAdsData()->RewardWaitTime(), data.adsData->rewardWaitTime);
    EXPECT_EQ(data.GetLeaderboard().get(), data.leaderboard.get());
    // All three parts must stand in the same line: the message start, the lower-case key and the
    // text that could not be read.
    EXPECT_EQ(log.Count(log::Level::Error, {"Error create root: \"", ToLower(c.key), c.value}), 1);
}

// "12.5" is refused for a whole number, not cut to 12, and 99999999999 is refused because it
// exceeds the 32-bit maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(Fields, WrongScalarValues,
                         ::testing::Values(WrongScalar{"TextForWholeNumber", "reward_ad", "many"},
                                           WrongScalar{"FractionForWholeNumber", "maxPlayers_ld", "12.5"},
                                           WrongScalar{"OutOfRangeForThirtyTwoBits", "durationLeague_ld",
                                                       "99999999999"},
                                           WrongScalar{"TextForBoolean", "isPresentMode_ser", "perhaps"},
                                           WrongScalar{"TextForNumber", "maxWinRate_ld", "high"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// With isDisableAccept_ser set to true the offers are the packaged ones even though offer 0 has a
// remote duration of 5. The switch reaches no further than offers here: the ads reward still
// becomes 41.
TEST_F(RemoteRoot, ServiceSwitchKeepsOffersPackagedButNotTheOtherGroups) {
    Publish({{"isDisableAccept_ser", "true"}, {"offerDuration_0_off", "5"}, {"reward_ad", "41"}});
    const auto offers = data.GetOffers();
    ASSERT_EQ(offers.size(), data.offers.size());
    // Equal pointers prove that the packaged offer itself is returned; equal values could also
    // come from a twin.
    EXPECT_EQ(offers[0].get(), data.offers[0].get());
    EXPECT_EQ(data.GetAdsData()->Reward(), 41);
}

// The second build finds only the waiting time in the service. The reward is missing there, so it
// is taken from the first root, giving 40 and not the packaged number. A value that disappears
// from the service thus stays in force while later builds layer over the earlier root.
TEST_F(RemoteRoot, LaterBuildFallsBackToTheEarlierRootsValues) {
    Publish({{"reward_ad", "40"}});
    Publish({{"rewardWaitTime_ad", "60"}});
    EXPECT_EQ(data.GetAdsData()->Reward(), 40);
    EXPECT_EQ(data.GetAdsData()->RewardWaitTime(), 60);
}

TEST_F(RemoteRoot, FetchDisabledBuildsFromPackagedRecordsOnly) {
    // Must be off before FetchConfig is called; the stored reward of 40 is then ignored although
    // the service is set.
    data.RemoteConfig().isFetchEnable = false;
    data.RemoteConfig().SetService(ServiceWithStoredValues(dir.Path(), {{"reward_ad", "40"}}));
    int completions = 0;
    ConnectionSet connections;
    // The callback holds completions by reference. The connection set is declared after the
    // counter and so is destroyed before it.
    connections.Add(data.RemoteConfig().onCompleteFetch.Subscribe([&] { ++completions; }));
    data.RemoteConfig().FetchConfig();
    // Checked directly after the call, so with fetching off the completion event has to fire once
    // before FetchConfig returns.
    EXPECT_EQ(completions, 1);
    ASSERT_NE(data.RemoteConfig().Root(), nullptr);
    EXPECT_EQ(data.GetAdsData()->Reward(), data.adsData->reward);
    // This fixture registers no initor, unlike GameInitor, and the root is built without one.
    EXPECT_EQ(data.RemoteConfig().Initor(), nullptr);
}

// ---- The game module's initor, with a record shaped like the level-flow numbers ----

class ITestPlayData {
public:
    virtual ~ITestPlayData() = default;
    // Both the packaged record and the JSON twin implement these getters, so either can be the
    // fallback source when fields are copied.
    virtual std::int32_t MaxCountHeart() const = 0;
    virtual std::int32_t MaxWinStreak() const = 0;
};

// The defaults 5 and 3 act as the packaged numbers; the template test below expects the 5 as text.
struct TestPlayData final : ITestPlayData {
    std::int32_t maxCountHeart = 5;
    std::int32_t maxWinStreak = 3;
    std::int32_t MaxCountHeart() const override { return maxCountHeart; }
    std::int32_t MaxWinStreak() const override { return maxWinStreak; }
};

class TestPlayJsonData final : public BaseJsonValue, public ITestPlayData {
public:
    using Source = ITestPlayData;
    // Each entry ties a field name to the member to write and to the interface getter that
    // supplies the fallback. Config gives the field a remote key, while Copied takes it from the
    // source alone. The table is built once, on the first call.
    static const RemoteFields<TestPlayJsonData>& Fields() {
        using namespace config_fields;
        using T = TestPlayJsonData;
        static const RemoteFields<T> fields{
            Config<T>("maxCountHeart", &T::maxCountHeart, &ITestPlayData::MaxCountHeart),
            Copied<T>("maxWinStreak", &T::maxWinStreak, &ITestPlayData::MaxWinStreak),
        };
        return fields;
    }
    // Starts at 0, unlike the packaged 5 and 3, so a field that was never filled shows up in the
    // checks.
    std::int32_t maxCountHeart = 0;
    std::int32_t maxWinStreak = 0;
    std::int32_t MaxCountHeart() const override { return maxCountHeart; }
    std::int32_t MaxWinStreak() const override { return maxWinStreak; }
};

// "hidden" names the group in the template and "hid" ends its keys, as in maxcountheart_hid. The
// static object keeps the returned reference valid.
const BaseGroupDescription& TestHiddenGroup() {
    static const BaseGroupDescription group("hidden", "hid", std::nullopt);
    return group;
}

const TestPlayData& PackagedPlayData() {
    static const TestPlayData packaged;
    return packaged;
}

class TestInitor final : public IRemoteConfigInitor {
public:
    // Static because the build creates the initor through the registered factory, so a test has no
    // instance to set it on. It is shared by all tests and must be reset.
    static inline bool failNext = false;

    void Init(const MainGameData& data, const RemoteValues* replaceValues) override {
        if (failNext) throw std::runtime_error("boom");
        // During Init the configuration still holds the initor of the earlier build. The cast
        // gives null on the first build, and then the packaged record is the source.
        auto previous = std::dynamic_pointer_cast<const TestInitor>(data.RemoteConfig().Initor());
        // The two records are unrelated types, so each branch is cast to the shared interface to
        // give the conditional one type.
        const ITestPlayData& source = previous ? static_cast<const ITestPlayData&>(*previous->play)
                                               : static_cast<const ITestPlayData&>(PackagedPlayData());
        // The twin takes each value from replaceValues when its key is there and otherwise from
        // the source. Index -1 leaves the index out of the key; a null replaceValues means the
        // source alone.
        RemoteConfigRoot::CopyPropertiesTo(source, *play, replaceValues, -1, TestHiddenGroup());
    }
    void FillGroups(RemoteConfigRoot& root) const override { root.AddGroup(TestHiddenGroup(), *play); }

    // Every initor owns a new record, so filling it does not change the earlier initor's record
    // that it reads from.
    std::shared_ptr<TestPlayJsonData> play = std::make_shared<TestPlayJsonData>();
};

class GameInitor : public RemoteRoot {
protected:
    GameInitor() {
        // Set after the base constructor has loaded the packaged data, and equal to the name
        // registered below, which is how the build finds the factory.
        data.nameAsembly = "test_module";
        RemoteConfigInitors::Register("test_module", [] { return std::make_shared<TestInitor>(); });
        TestInitor::failNext = false;
    }
    // The registration is static and outlives the fixture, so it is taken back before the next
    // test.
    ~GameInitor() override { RemoteConfigInitors::Unregister("test_module"); }

    // Null when there is no initor or when it is of another type, so tests assert on it before
    // reading play.
    std::shared_ptr<const TestInitor> Initor() const {
        return std::dynamic_pointer_cast<const TestInitor>(data.RemoteConfig().Initor());
    }
};

TEST_F(GameInitor, BuildsTheGameRecordsFromTheirGroupOnly) {
    // Both keys are stored, but only maxCountHeart is a Config field: it goes from 5 to 7, while
    // the 9 for maxWinStreak is ignored and 3 remains.
    Publish({{"maxCountHeart_hid", "7"}, {"maxWinStreak_hid", "9"}});
    ASSERT_NE(Initor(), nullptr);
    EXPECT_EQ(Initor()->play->MaxCountHeart(), 7);
    EXPECT_EQ(Initor()->play->MaxWinStreak(), PackagedPlayData().maxWinStreak);  // not remote-configurable
}

TEST_F(GameInitor, FailedBuildLeavesNoRootAndKeepsTheEarlierInitor) {
    Publish({{"maxCountHeart_hid", "7"}});
    const auto earlier = Initor();
    // Raised only after the first build has succeeded, so that there is an earlier initor to keep.
    TestInitor::failNext = true;
    LogLines log;
    data.RemoteConfig().CreateRootFromActiveValues();
    // The first root is not kept as a substitute: after the failure the getters go back to the
    // packaged records, as the last check shows.
    EXPECT_EQ(data.RemoteConfig().Root(), nullptr);
    // Pointer equality: the initor created for the failed build is thrown away and the earlier one
    // stays in place.
    EXPECT_EQ(Initor(), earlier);
    EXPECT_EQ(log.Count(log::Level::Error, {"Error create root: \"boom\""}), 1);
    EXPECT_EQ(data.GetAdsData().get(), data.adsData.get());
}

TEST_F(GameInitor, TemplateListsExactlyTheKeysTheGameReads) {
    // There is no loaded template to merge with and there are no remote values, so the defaults
    // written below are the packaged numbers.
    auto root = RemoteConfigRoot::CreateFromDefault(data, std::shared_ptr<RemoteConfigRoot>(), nullptr);
    TestInitor initor;
    // Init must run before the groups are filled; until then the record holds zeros and the
    // template would show 0 in place of 5.
    initor.Init(data, nullptr);
    root->ManualFillGroups(&initor);
    const auto json = nlohmann::json::parse(root->ToTemplateJson());
    const auto& groupsJson = json.at("parameterGroups");
    // The template writes every default as text beside its type, so a number appears as digits and
    // a flag as "False" with a capital F.
    EXPECT_EQ(groupsJson.at("ads").at("parameters").at("reward_ad").at("valueType"), "NUMBER");
    EXPECT_EQ(groupsJson.at("ads").at("parameters").at("reward_ad").at("defaultValue").at("value"),
              std::to_string(data.adsData->reward));
    EXPECT_EQ(groupsJson.at("ads").at("parameters").at("isDisableAccept_ad").at("valueType"), "BOOLEAN");
    EXPECT_EQ(groupsJson.at("ads").at("parameters").at("isDisableAccept_ad").at("defaultValue").at("value"),
              "False");
    EXPECT_FALSE(groupsJson.at("ads").at("parameters").contains("id_ad"));
    EXPECT_EQ(groupsJson.at("shop").at("parameters").at("packsForReal_sh").at("valueType"), "JSON");
    // The sizes catch keys that no line here names: opening a leaderboard or offer field to remote
    // values, or closing one, changes the count.
    EXPECT_EQ(groupsJson.at("leaderboard").at("parameters").size(), 13u);
    EXPECT_TRUE(groupsJson.at("offer_1").at("parameters").contains("offerDuration_1_off"));
    EXPECT_EQ(groupsJson.at("offer_1").at("parameters").size(), 9u);
    EXPECT_EQ(groupsJson.at("hidden").at("parameters").at("maxCountHeart_hid").at("defaultValue").at("value"),
              "5");
    // A Copied field gets no template entry, since a value set for it in the console would never
    // be read.
    EXPECT_FALSE(groupsJson.at("hidden").at("parameters").contains("maxWinStreak_hid"));
}

TEST_F(GameInitor, RebuiltTemplateKeepsTheConsolesConditionalValues) {
    const std::string console = R"({
      "conditions": [{"name": "ru", "expression": "device.country in ['RU']", "tagColor": "BLUE"}],
      "parameterGroups": {"ads": {"parameters": {
        "reward_ad": {"defaultValue": {"value": "1"}, "conditionalValues": {"ru": {"value": "30"}}, "valueType": "NUMBER"}}}},
      "version": {"versionNumber": "12", "updateOrigin": "CONSOLE"}})";
    auto loaded = RemoteConfigRoot::FromTemplateJson(console, "console.json");
    // The loaded template is the base of the new root: defaults are rewritten from the packaged
    // records, while conditions, conditional values and the version are carried over.
    auto root = RemoteConfigRoot::CreateFromDefault(data, loaded, nullptr);
    // A null initor is accepted; the template then has no group of a game module.
    root->ManualFillGroups(nullptr);
    const auto& reward = root->parameterGroups.at("ads").parameters.at("reward_ad");
    // The console's "1" gives way to the packaged reward, while the "30" for the condition "ru"
    // stays.
    EXPECT_EQ(reward.defaultValue->value, std::to_string(data.adsData->reward));
    EXPECT_EQ(reward.conditionalValues.at("ru").value, "30");
    EXPECT_EQ(root->conditions.size(), 1u);
    const auto json = nlohmann::json::parse(root->ToTemplateJson());
    EXPECT_EQ(json.at("version").at("versionNumber"), "12");
}

// A default has to be an object with a "value" member, so the bare 3 is refused. The error gives
// the source name passed in and the full path down to the field.
TEST(RemoteTemplate, BrokenTemplateNamesTheField) {
    try {
        RemoteConfigRoot::FromTemplateJson(
            R"({"parameterGroups": {"ads": {"parameters": {"reward_ad": {"defaultValue": 3}}}}})",
            "console.json");
        FAIL() << "no error";
    } catch (const DataError& e) {
        EXPECT_NE(std::string(e.what()).find(
                      "console.json: field \"parameterGroups.ads.parameters.reward_ad.defaultValue\""),
                  std::string::npos)
            << e.what();
    }
}

}  // namespace
}  // namespace tt
