// The store layer over the real player and save files: the store choice, prices, grants, the
// signature checks and the delivery of a purchase exactly once across a crash. The store billing
// itself is a scripted stand-in here; tests/online runs the sandbox store service.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "ModelTestSupport.h"
#include "StoreTestSupport.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/offer/OfferEntity.h"
#include "gamecore/util/purchasing/CurrencyTools.h"
#include "gamecore/util/purchasing/MainPurchaseAction.h"
#include "gamecore/util/purchasing/ShopUtil.h"
#include "hiddenobject/model/enums/PackType.h"
#include "sdk/store/PurchaseSignature.h"
#include "sdk/store/SandboxStore.h"

namespace tt {
namespace {

class ShopTest : public test::ModelTest {
protected:
    // A run of the game with the store created before the player's save is read.
    std::unique_ptr<test::ModelRun> StartShop(ShopRun& shop,
                                              std::unique_ptr<test::ModelRun> previous = nullptr) {
        auto create = [&](GamePlayer& player) { shop.Create(player, world); };
        auto run = previous ? Restart(std::move(previous), 0, create) : Start(create);
        shop.Init(*data.GetShopData());
        return run;
    }
    static mpz_class Coins(test::ModelRun& run) {
        return run.player->GetValue(CurrencyTypeReserved::GoldReserved, -1);
    }
    StoreWorld world;
};

TEST_F(ShopTest, StoreChoice) {
    struct Case {
        const char* installer;
        bool googleOk;
        const char* googleCurrency;
        bool rustoreOk;
        std::vector<std::string> created;
        const char* inUse;  // "" when initialisation failed
    };
    const Case cases[] = {
        {"", true, "USD", true, {"GooglePlay"}, "GooglePlay"},
        {"com.amazon.venezia", true, "USD", true, {"Amazon"}, "Amazon"},
        // Prices in roubles move billing to RuStore even though the first store initialised.
        {"", true, "RUB", true, {"GooglePlay", "RuStore"}, "RuStore"},
        // RuStore failing after that: Google Play again, without another currency test.
        {"", true, "RUB", false, {"GooglePlay", "RuStore", "GooglePlay"}, "GooglePlay"},
        {"com.amazon.venezia", true, "RUB", false, {"Amazon", "RuStore", "GooglePlay"}, "GooglePlay"},
        // The first store failing: RuStore; both failing: the error.
        {"", false, "USD", true, {"GooglePlay", "RuStore"}, "RuStore"},
        {"com.amazon.venezia", false, "USD", false, {"Amazon", "RuStore"}, ""},
    };
    for (const Case& c : cases) {
        StoreWorld scripted;
        scripted.script = {{"GooglePlay", {c.googleOk, c.googleCurrency}},
                           {"Amazon", {c.googleOk, c.googleCurrency}},
                           {"RuStore", {c.rustoreOk, "RUB"}}};
        ShopRun shop;
        auto run = Start([&](GamePlayer& player) { shop.Create(player, scripted, c.installer); });
        shop.Init(*data.GetShopData());
        const std::string label = std::string(c.installer) + " " + c.googleCurrency;
        EXPECT_EQ(scripted.created, c.created) << label;
        EXPECT_EQ(shop.shop->StoreName(), c.inUse) << label;
        EXPECT_EQ(shop.initialized, *c.inUse ? 1 : 0) << label;
        EXPECT_EQ(shop.failed, *c.inUse ? 0 : 1) << label;
    }
}

TEST(StorePrice, Texts) {
    struct Case {
        const char* price;
        float discount;
        std::optional<std::string> symbol;
        const char* separator;
        const char* text;
    };
    const Case cases[] = {
        {"199", 1, "₽", ".", "199 ₽"},
        {"199.00", 1, "₽", ".", "199 ₽"},
        {"4.995", 1, "$", ".", "4.99 $"},  // truncated, not rounded
        {"4.90", 1, "$", ".", "4.9 $"},
        {"0.29", 1, "$", ".", "0.29 $"},
        {"4.99", 1, "$", ",", "4,99 $"},
        {"199", 1, std::nullopt, ".", "199 "},  // a currency without a symbol
        {"1.99", 2.5f, "$", ".", "4.97 $"},     // the price before a 60 % sale
        {"2", 2.5f, "$", ".", "5 $"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FormatStorePrice(*DecimalPrice::Parse(c.price), c.discount, c.symbol, c.separator), c.text)
            << c.price << " x " << c.discount;
    EXPECT_FALSE(DecimalPrice::Parse("-1"));
    EXPECT_FALSE(DecimalPrice::Parse("1e3"));
    EXPECT_FALSE(DecimalPrice::Parse(""));
}

TEST(StorePrice, CurrencySymbolsComeFromTheCultures) {
    std::string symbol;
    ASSERT_TRUE(CurrencyTools::TryGetCurrencySymbol("USD", symbol));
    EXPECT_NE(symbol.find('$'), std::string::npos);
    ASSERT_TRUE(CurrencyTools::TryGetCurrencySymbol("RUB", symbol));
    EXPECT_FALSE(symbol.empty());
    symbol = "untouched";
    EXPECT_FALSE(CurrencyTools::TryGetCurrencySymbol("XTS", symbol));  // a code no region uses
    EXPECT_EQ(symbol, "untouched");
}

TEST_F(ShopTest, ProductsShowTheStorePriceOnceTheStoreIsReadyAndTheirDefaultBefore) {
    ShopRun shop;
    auto run = Start([&](GamePlayer& player) { shop.Create(player, world); });
    PackReal pack = *data.GetShopData()->GetPackByType(EnumID::Parse(PackType::Golds1), false);
    EXPECT_EQ(pack.LocalizedPrice(), "$0.99");
    pack.InitRealProduct(*shop.shop);
    EXPECT_EQ(pack.LocalizedPrice(), "$0.99");  // no store yet
    world.script["GooglePlay"] = {true, "XTS"};
    shop.Init(*data.GetShopData());
    EXPECT_EQ(pack.LocalizedPrice(), fmt::format("1{}99 ", CurrentDecimalSeparator()));
}

TEST_F(ShopTest, APackKindSharedByAFullPriceAndADiscountedPackIsBoughtThroughTheFirstAndGrantsBoth) {
    world.script["GooglePlay"] = {true, "USD"};
    ShopRun shop;
    auto run = StartShop(shop);
    IPurchaseCompleteAction* gold3 = shop.shop->GetPurchaseAction("com.trinkettrove.gold3");
    ASSERT_NE(gold3, nullptr);
    EXPECT_EQ(shop.shop->GetPurchaseAction("com.trinkettrove.gold3.sale"), nullptr);
    const mpz_class before = Coins(*run);
    std::vector<EndBuyType> answers;
    shop.shop->BuyProduct("com.trinkettrove.gold3", [&](EndBuyType a) { answers.push_back(a); });
    ASSERT_EQ(world.payloads.size(), 1u);
    const int payload = std::stoi(world.payloads[0]);
    EXPECT_TRUE(payload >= 1000 && payload <= 999999);
    const std::string token = world.Pay("com.trinkettrove.gold3");
    EXPECT_EQ(answers, std::vector<EndBuyType>{EndBuyType::Complete});
    EXPECT_EQ(Coins(*run) - before, 2600 + 2600);
    EXPECT_EQ(world.finished, std::vector<std::string>{token});
}

TEST_F(ShopTest, TheNoAdsPackSwitchesAdvertisingOffForGood) {
    world.script["GooglePlay"] = {true, "USD"};
    ShopRun shop;
    auto run = StartShop(shop);
    shop.shop->BuyProduct("com.trinkettrove.noads", nullptr);
    world.Pay("com.trinkettrove.noads");
    EXPECT_TRUE(run->Entity<AdsEntity>().IsDisableAds());
    ShopRun next;
    run = StartShop(next, std::move(run));
    EXPECT_TRUE(run->Entity<AdsEntity>().IsDisableAds());
}

TEST_F(ShopTest, ForgedEditedAndReplayedPurchasesGrantNothingAndAreLogged) {
    world.script["GooglePlay"] = {true, "USD"};
    ShopRun shop;
    auto run = StartShop(shop);
    const std::string gold1 = "com.trinkettrove.gold1";
    const mpz_class start = Coins(*run);
    test::LogCatcher logs;
    std::vector<EndBuyType> answers;
    auto buy = [&] { shop.shop->BuyProduct(gold1, [&](EndBuyType a) { answers.push_back(a); }); };

    buy();  // signed with another key
    world.Deliver(gold1, "forged", world.Record(gold1, "forged"), PurchaseSigner::Generate());
    buy();  // signed, then edited: another product
    std::string record = world.Record(gold1, "edited");
    const std::string signature = world.signer.Sign(record);
    record.replace(record.find("gold1"), 5, "gold5");
    world.callback->OnPurchaseSucceeded(gold1, SandboxStore::MakeReceipt(record, signature), "edited");
    buy();  // not a signed record at all
    world.callback->OnPurchaseSucceeded(gold1, "{\"json\": \"{}\"}", "bare");
    EXPECT_EQ(Coins(*run), start);
    EXPECT_EQ(answers, std::vector<EndBuyType>(3, EndBuyType::Error));
    EXPECT_TRUE(world.finished.empty());  // left open at the store, not finished
    EXPECT_TRUE(logs.Contains(log::Level::Error, "the signature does not match"));
    EXPECT_TRUE(logs.Contains(log::Level::Error, "not a signed purchase record"));

    // A real purchase, then the same signed record again.
    buy();
    const std::string token = world.Pay(gold1);
    EXPECT_EQ(Coins(*run), start + 500);
    world.Deliver(gold1, token, world.Record(gold1, token), world.signer);
    EXPECT_EQ(Coins(*run), start + 500);
    EXPECT_TRUE(logs.Contains(log::Level::Warning, "was granted before"));
}

TEST_F(ShopTest, APurchasePaidButNotFinishedIsGrantedOnceOverACrash) {
    world.script["GooglePlay"] = {true, "USD"};
    const std::string gold1 = "com.trinkettrove.gold1";
    ShopRun first;
    auto run = StartShop(first);
    const mpz_class start = Coins(*run);
    first.shop->BuyProduct(gold1, nullptr);
    // The store pays; the game saves and would finish the purchase, but stops before the store
    // hears it (the finish is forgotten here) and before any later save.
    const std::string token = world.Pay(gold1);
    world.finished.clear();
    EXPECT_EQ(Coins(*run), start + 500);
    first.shop.reset();
    run.reset();  // no quit save: killed

    // The next start: the store delivers the open purchase again, before the save is read.
    ShopRun second;
    run = Start([&](GamePlayer& player) { second.Create(player, world); });
    EXPECT_EQ(Coins(*run), start + 500);
    second.Init(*data.GetShopData());
    world.Deliver(gold1, token, world.Record(gold1, token), world.signer);
    second.RunPosted();
    EXPECT_EQ(Coins(*run), start + 500);
    EXPECT_EQ(world.finished, std::vector<std::string>{token});
}

TEST_F(ShopTest, APurchaseDeliveredBeforeTheSaveIsReadWaitsForItAndIsGrantedOnce) {
    world.script["GooglePlay"] = {true, "USD"};
    const std::string gold1 = "com.trinkettrove.gold1";
    ShopRun first;
    auto run = StartShop(first);
    const mpz_class start = Coins(*run);
    run->Quit();
    first.shop.reset();
    run.reset();

    // Paid in an earlier run that was killed before it heard of the payment.
    ShopRun second;
    auto next =
        std::make_unique<test::ModelRun>(data, *factory, [&](GamePlayer& p) { second.Create(p, world); });
    second.Init(*data.GetShopData());
    const std::string token = "early";
    world.Deliver(gold1, token, world.Record(gold1, token), world.signer);
    EXPECT_TRUE(world.finished.empty());
    next->Frames(1);  // the save is read
    second.RunPosted();
    EXPECT_EQ(Coins(*next), start + 500);
    EXPECT_EQ(world.finished, std::vector<std::string>{token});
    next->Quit();
    ShopRun third;
    next = StartShop(third, std::move(next));
    EXPECT_TRUE(third.shop->IsGranted(token));
}

TEST_F(ShopTest, ASecondBuyWhileOneRunsReplacesItsCallbackAndEachPaymentGrantsOnce) {
    world.script["GooglePlay"] = {true, "USD"};
    ShopRun shop;
    auto run = StartShop(shop);
    const mpz_class start = Coins(*run);
    int firstAnswers = 0, secondAnswers = 0;
    shop.shop->BuyProduct("com.trinkettrove.gold1", [&](EndBuyType) { ++firstAnswers; });
    shop.shop->BuyProduct("com.trinkettrove.gold1", [&](EndBuyType) { ++secondAnswers; });
    world.Pay("com.trinkettrove.gold1");
    EXPECT_EQ(firstAnswers, 0);
    EXPECT_EQ(secondAnswers, 1);
    EXPECT_EQ(Coins(*run), start + 500);
}

// The offer's goods are granted with the purchase, before the save and the store's "complete":
// its coins, the ad removal, and the offer's end, which a restart finds in the save.
TEST_F(ShopTest, BuyingAnOfferGrantsItsCoinsAndTheAdRemovalAndEndsItBeforeTheStoreIsAnswered) {
    world.script["GooglePlay"] = {true, "USD"};
    ShopRun shop;
    auto run = StartShop(shop);
    run->Frames(2);
    OfferEntity* starter = OfferEntity::LastOfType(*run->player, EnumID(1));
    ASSERT_NE(starter, nullptr);
    ASSERT_TRUE(starter->AlreadyWork());
    const mpz_class start = Coins(*run);
    int ended = 0;
    ConnectionSet connections;
    connections.Add(starter->onCompleteOffer.Subscribe([&] { ++ended; }));
    std::vector<EndBuyType> answers;
    starter->BuyOffer([&](EndBuyType a) { answers.push_back(a); });
    ASSERT_EQ(world.purchased, std::vector<std::string>{"com.trinkettrove.starter"});
    const std::string token = world.Pay("com.trinkettrove.starter");
    EXPECT_EQ(answers, std::vector<EndBuyType>{EndBuyType::Complete});
    EXPECT_EQ(Coins(*run), start + 1500);
    EXPECT_TRUE(run->Entity<AdsEntity>().IsDisableAds());
    EXPECT_TRUE(starter->IsComplete());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(world.finished, std::vector<std::string>{token});
    // The other offer runs on.
    EXPECT_TRUE(OfferEntity::LastOfType(*run->player, EnumID(2))->AlreadyWork());
    run->Frames(20, 60'000'000);  // past the starter's day: its time-up handler stays quiet
    EXPECT_EQ(ended, 1);

    // Killed without a quit save: the purchase's save already holds all of it.
    shop.shop.reset();
    run.reset();
    ShopRun next;
    run = StartShop(next);
    run->Frames(2);
    EXPECT_EQ(Coins(*run), start + 1500);
    EXPECT_TRUE(run->Entity<AdsEntity>().IsDisableAds());
    EXPECT_TRUE(OfferEntity::LastOfType(*run->player, EnumID(1))->IsComplete());
    EXPECT_FALSE(OfferEntity::LastOfType(*run->player, EnumID(1))->AlreadyWork());
}

TEST_F(ShopTest, AnOfferPaidButNotFinishedIsGrantedOnceOverACrash) {
    world.script["GooglePlay"] = {true, "USD"};
    const std::string weekend = "com.trinkettrove.weekend";
    ShopRun first;
    auto run = StartShop(first);
    const mpz_class start = Coins(*run);
    first.shop->BuyProduct(weekend, nullptr);
    const std::string token = world.Pay(weekend);
    world.finished.clear();  // killed before the store heard "complete"
    first.shop.reset();
    run.reset();

    ShopRun second;
    run = Start([&](GamePlayer& player) { second.Create(player, world); });
    second.Init(*data.GetShopData());
    world.Deliver(weekend, token, world.Record(weekend, token), world.signer);
    second.RunPosted();
    EXPECT_EQ(Coins(*run), start + 4000);
    EXPECT_TRUE(OfferEntity::LastOfType(*run->player, EnumID(2))->IsComplete());
    EXPECT_EQ(world.finished, std::vector<std::string>{token});
}

TEST_F(ShopTest, WithoutAStoreEveryPurchaseEndsInAnErrorAtOnce) {
    world.script["GooglePlay"] = {false, ""};
    world.script["RuStore"] = {false, ""};
    ShopRun shop;
    auto run = StartShop(shop);
    EXPECT_EQ(shop.failed, 1);
    std::vector<EndBuyType> answers;
    shop.shop->BuyProduct("com.trinkettrove.gold1", [&](EndBuyType a) { answers.push_back(a); });
    EXPECT_EQ(answers, std::vector<EndBuyType>{EndBuyType::Error});
}

TEST_F(ShopTest, AStoreStepPostedBeforeTheShopWentDoesNothing) {
    world.script["GooglePlay"] = {false, ""};
    ShopRun shop;
    auto run = Start([&](GamePlayer& player) { shop.Create(player, world); });
    std::vector<std::shared_ptr<PurchaseProduct>> products;
    shop.shop->Init(products, {}, ShopInitializer{});
    ASSERT_FALSE(shop.posted.empty());  // the first failure, then the next attempt
    shop.shop.reset();
    shop.RunPosted();
    EXPECT_EQ(world.created, std::vector<std::string>{"GooglePlay"});
}

}  // namespace
}  // namespace tt
