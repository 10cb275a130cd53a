// The shop's screens over the real templates, player and store layer (the store's billing is
// scripted): pack tiles and their purchases, the wait and error popups, the not-enough-coins popup
// from the rescue popups, and the ad removal in the shop.
#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>

#include "GameSceneFixture.h"
#include "StoreTestSupport.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/offer/OfferEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/tutorial/TutorialController.h"
#include "screencore/ui/components/BannerUI.h"
#include "screencore/ui/screensparam/ControlMainScreens.h"
#include "screencore/ui/screensparam/NotEnoughMoneyParam.h"
#include "screencore/ui/shop/NotEnoughMoneyScreen.h"
#include "screencore/ui/shop/OfferButton.h"
#include "screencore/ui/shop/OfferScreen.h"
#include "screencore/ui/shop/ShopItem.h"
#include "screencore/ui/shop/ShopScreen.h"

namespace tt {
namespace {

// Runs the shop popups, the shop screen and the home screen's offers and banner in a running game
// scene, with the store's answers played by the test. A test calls StartWithStore first, then
// shows a screen and taps or presses it; the tap reaches the shop, which asks the scripted store,
// and the store notes the product id in world.purchased. Nothing more happens until the test
// answers through world.Pay or world.callback, unless payAtOnce is set or no store works. Frames
// must then be stepped before the screens have reacted, and the checks read the top screen, the
// coin balance and the saved entities.
class ShopScreensTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        world.script["GooglePlay"] = {true, "USD"};
        // RuStore fails by default, so a test that makes Google Play fail as well is left with no
        // store at all.
        world.script["RuStore"] = {false, ""};
    }
    void StartWithStore(bool storeWorks = true) {
        // The script has to change before shop.Init below, which is where the store gets chosen.
        if (!storeWorks) world.script["GooglePlay"] = {false, ""};
        StartGame([this](GamePlayer& player) { shop.Create(player, world); });
        shop.Init(*data.GetShopData());
        container->BindInstance<ShopUtil>(*shop.shop);
        // Subscribed only after the game has started, so screens opened during the start are not
        // counted by Shown.
        connections_.Add(
            root->onShowScreen.Subscribe([this](EnumID id) { shown.push_back(static_cast<Id>(id.value)); }));
    }
    // A wrong path fails the test with the path in its message but does not stop it: null is still
    // returned. Tap and Tile use the result at once, so they need a path that exists on the top
    // screen.
    GameObject* At(const std::string& path) {
        GameObject* object = root->TopScreen()->GetGameObject().Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object;
    }
    ShopItem& Tile(const std::string& path) { return *At(path)->GetComponent<ShopItem>(); }
    // Taps the object at `path` of the top screen.
    void Tap(const std::string& path, int frames = 1) {
        const Rect r = static_cast<RectTransform&>(At(path)->GetTransform()).WorldRect();
        // Aims at the centre of the rectangle. World y grows upwards and pointer y downwards,
        // hence the flip: a rectangle with y 100 and height 40 is tapped at kScreenHeight - 120.
        const Vec2 at{r.x + r.w / 2, kScreenHeight - (r.y + r.h / 2)};
        EventSystem::Current()->PointerDown(0, at);
        EventSystem::Current()->PointerUp(0, at);
        Step(frames);
    }
    void ShowShortfall(int missing) {
        ScreenHelper::ShowScreen(Id::NotEnoughMoney, std::make_shared<NotEnoughMoneyParam>(false, missing));
        Step(30);
    }
    // Whether the home screen's button of that offer shows.
    bool OfferButtonShows(const std::string& name) {
        // The search starts at the top screen, so the home screen must be on top. A missing button
        // counts as not showing.
        GameObject* object = test::FindByName(root->TopScreen()->GetGameObject(), name);
        return object && object->GetComponent<OfferButton>()->inner->ActiveInHierarchy();
    }
    int Shown(Id id) const { return static_cast<int>(std::count(shown.begin(), shown.end(), id)); }

    // Declared before shop, which is created with it, so it is destroyed after shop.
    StoreWorld world;
    ShopRun shop;
    std::vector<Id> shown;
    // Declared after shown, so it is destroyed before the vector its handler writes to.
    ConnectionSet connections_;
};

// The cases cover both edges: a pack of exactly the missing amount is enough (500 for 500, 13000
// for 13000), one coin amount above a pack moves on to a bigger one (600 to 1400), and 20000 is
// more than the packs here offer, so none is highlighted.
TEST_F(ShopScreensTest, TheShortfallHighlightsTheFirstPackThatCoversIt) {
    StartWithStore();
    struct Case {
        int missing;
        int highlighted;  // coins of the highlighted pack; 0 for none
    };
    for (const Case c :
         {Case{130, 500}, Case{500, 500}, Case{600, 1400}, Case{13000, 13000}, Case{20000, 0}}) {
        ShowShortfall(c.missing);
        ASSERT_EQ(Top(), Id::NotEnoughMoney);
        auto* popup = dynamic_cast<NotEnoughMoneyScreen*>(root->TopScreen());
        // EnoughItem is null when no pack covers the shortfall; that is read as 0 to match the
        // last case.
        EXPECT_EQ(popup->EnoughItem() ? popup->EnoughItem()->ValueReward() : 0, c.highlighted) << c.missing;
        EXPECT_NE(TextAt("Window/Card/Desc").find(std::to_string(c.missing)), std::string::npos);
        root->CloseLast(true);
        Step(2);
    }
}

// What closes the popup is the pack's place relative to the highlighted one, not whether the
// shortfall is covered. With 600 missing the 1400 pack is highlighted: Pack3 brings 5200 coins and
// leaves the popup open, while Pack1 brings only 500 and closes it.
TEST_F(ShopScreensTest, BuyingAPackUpToTheHighlightedOneClosesThePopupAndOnePastItDoesNot) {
    StartWithStore();
    ShowShortfall(600);
    EXPECT_EQ(TextAt("Window/Card/Packs/Pack1/Price/Value"),
              fmt::format("1{}99 $", CurrentDecimalSeparator()));
    const long coins = Coins();
    Tap("Window/Card/Packs/Pack3/Price");
    // The last id in purchased is the product the tap has just asked for, so the test need not
    // know which product a tile sells.
    world.Pay(world.purchased.back());
    Step(60);
    EXPECT_EQ(Coins(), coins + 2 * 2600);  // the full-price and the discounted pack of its kind
    EXPECT_EQ(Top(), Id::NotEnoughMoney);
    Tap("Window/Card/Packs/Pack1/Price");
    world.Pay(world.purchased.back());
    Step(60);
    EXPECT_EQ(Coins(), coins + 2 * 2600 + 500);
    EXPECT_NE(Top(), Id::NotEnoughMoney);
}

TEST_F(ShopScreensTest, AQuickAnswerShowsNoWaitASlowOneShowsItUntilTheAnswerAndAnErrorShowsTheFailure) {
    StartWithStore();
    ShowShortfall(100);
    // The store now answers within the purchase call itself, so the wait popup has no time to
    // appear. Shown looks at the whole history and would also catch one that opened and closed
    // again during the 20 frames.
    world.payAtOnce = true;
    Tap("Window/Card/Packs/Pack2/Price", 20);
    EXPECT_EQ(Shown(Id::Wait), 0);
    world.payAtOnce = false;

    ShowShortfall(100);
    Tap("Window/Card/Packs/Pack2/Price", 10);
    EXPECT_EQ(Top(), Id::Wait);
    // The failure has to name the product being bought. It closes the wait popup and puts the
    // error on top, with the shortfall popup still open beneath it.
    world.callback->OnPurchaseFailed({world.purchased.back(), PurchaseFailureReason::PaymentDeclined, "no"});
    Step(30);
    EXPECT_FALSE(IsOpen(Id::Wait));
    EXPECT_EQ(Top(), Id::ErrorPurchase);
    Press("Ok");
    EXPECT_EQ(Top(), Id::NotEnoughMoney);
}

TEST_F(ShopScreensTest, ASecondTapWhileAPurchaseRunsStartsNothing) {
    StartWithStore();
    ShowShortfall(100);
    Tap("Window/Card/Packs/Pack1/Price");
    Tap("Window/Card/Packs/Pack1/Price");
    EXPECT_EQ(world.purchased.size(), 1u);
    world.Pay(world.purchased.back());
    Step(10);
    // Counted again after the payment: the second tap was dropped, not kept back until the first
    // purchase ended.
    EXPECT_EQ(world.purchased.size(), 1u);
}

TEST_F(ShopScreensTest, WithoutAStoreThePacksShowTheirDefaultPricesAndABuyEndsInTheFailure) {
    StartWithStore(false);
    ShowShortfall(100);
    EXPECT_EQ(TextAt("Window/Card/Packs/Pack1/Price/Value"), "$0.99");
    // The test sends no answer here; with no store the shop itself ends the purchase in an error.
    Tap("Window/Card/Packs/Pack1/Price", 30);
    EXPECT_EQ(Top(), Id::ErrorPurchase);
}

TEST_F(ShopScreensTest, TheTimeUpPopupWithTooFewCoinsOpensTheShortfallWithTheMissingCoins) {
    StartWithStore();
    Flow().RunCurrentLevel();
    Flow().StopTimer();
    // Emptying the balance first makes it exactly 200 whatever the player started with. The popup
    // then reports 100 missing, so the extra time costs 300.
    run->player->Decrement(Coins(), CurrencyTypeReserved::GoldReserved, -1);
    run->player->Add(200, CurrencyTypeReserved::GoldReserved, -1);
    Show(Id::TimeLeftNoAds);
    Press("AddTime");
    ASSERT_EQ(Top(), Id::NotEnoughMoney);
    EXPECT_EQ(dynamic_cast<NotEnoughMoneyScreen*>(root->TopScreen())->PriceBuy(), 100);
}

TEST_F(ShopScreensTest, RemovingAdsWhileTheShopIsOpenMovesThePacksUpAfterAWhileAndTheNextOpeningStartsThere) {
    StartWithStore();
    auto control = std::make_shared<ControlMainScreens>();
    ScreenHelper::ShowScreen(Id::Shop, control);
    Step(30);
    ASSERT_EQ(Top(), Id::Shop);
    auto& packs = static_cast<RectTransform&>(At("Window/Packs")->GetTransform());
    // Taken before the purchase, to tell that the packs really moved and did not merely start at
    // packsEndY.
    const float startY = packs.AnchoredPosition().y;
    Tap("Window/NoAds/Price");
    world.Pay("com.trinkettrove.noads");
    Step(60);
    EXPECT_TRUE(run->Entity<AdsEntity>().IsDisableAds());
    EXPECT_TRUE(At("Window/NoAds")->ActiveInHierarchy());  // still there for a moment
    Step(200);                                             // 2.5 s and the move
    EXPECT_FALSE(At("Window/NoAds")->ActiveInHierarchy());
    auto* screen = dynamic_cast<ShopScreen*>(root->TopScreen());
    EXPECT_FLOAT_EQ(packs.AnchoredPosition().y, screen->packsEndY);
    EXPECT_GT(packs.AnchoredPosition().y, startY);

    // The shop is closed through the same control object it was shown with.
    control->CloseCurrent();
    Step(30);
    ScreenHelper::ShowScreen(Id::Shop, std::make_shared<ControlMainScreens>());
    // These 30 frames are fewer than the 60 after which the tile was still there above, so the
    // tile is hidden and the packs placed by the opening itself, not by the delayed move.
    Step(30);
    EXPECT_FALSE(At("Window/NoAds")->ActiveInHierarchy());
    EXPECT_FLOAT_EQ(static_cast<RectTransform&>(At("Window/Packs")->GetTransform()).AnchoredPosition().y,
                    dynamic_cast<ShopScreen*>(root->TopScreen())->packsEndY);
}

// The coins in flight under the screens (the reward flight's copies of the icon).
int CoinsInFlight(const GameObject& under) {
    const std::string& name = under.Name();
    // Counts names that end in the six characters " (fly)" with something before them: "Coin
    // (fly)" is compared from position 4 and counts. The size check comes first because size() - 6
    // is unsigned and would wrap round for a shorter name.
    int count = name.size() > 6 && name.compare(name.size() - 6, 6, " (fly)") == 0 ? 1 : 0;
    // Goes through the whole subtree and does not look at whether an object is active.
    for (std::size_t i = 0; i < under.ChildCount(); ++i) count += CoinsInFlight(*under.Child(i));
    return count;
}

// A bought pack's coins fly to the home screen's counter, which climbs to the new balance as they
// land; once they have landed the home screen does not fly the same coins in again when it starts
// over (after a level lost, say).
TEST_F(ShopScreensTest, ABoughtPacksCoinsFlyToTheCounterOnceAndTheHomeScreenDoesNotFlyThemAgain) {
    StartWithStore();
    // Gives the home screen time to finish its own opening, so that coins seen in flight later can
    // only come from the purchase.
    Show(Id::SelectLevel, 120);
    ASSERT_EQ(CoinsInFlight(root->GetGameObject()), 0);
    auto control = std::make_shared<ControlMainScreens>();
    ScreenHelper::ShowScreen(Id::Shop, control);
    Step(30);
    ASSERT_EQ(Top(), Id::Shop);
    const long coins = Coins();
    Tap("Window/Packs/List/Pack1/Price");
    world.Pay(world.purchased.back());
    Step(3);
    // The balance holds the full reward after three frames, while the coins are still flying: the
    // flight only shows a grant already made.
    EXPECT_EQ(Coins(), coins + Tile("Window/Packs/List/Pack1").ValueReward());
    EXPECT_GT(CoinsInFlight(root->GetGameObject()), 1);
    Step(90);
    EXPECT_EQ(CoinsInFlight(root->GetGameObject()), 0);
    // The mark for newly added gold must be gone after the landing, as the home screen opened
    // again below must not fly those coins.
    EXPECT_FALSE(CurrencyController::Instance().IsLastAdded(CurrencyTypeReserved::GoldReserved));

    control->CloseCurrent();
    Step(30);
    // Closes the home screen too, so that the next Show starts it afresh.
    root->CloseLast(true);
    Step(5);
    Show(Id::SelectLevel, 5);
    EXPECT_EQ(CoinsInFlight(root->GetGameObject()), 0);
}

// The free-coins video's reward flies from the free-coins button to the counter while input is held.
TEST_F(ShopScreensTest, TheFreeCoinsFlyFromTheirButtonToTheCounterWhileInputIsHeld) {
    StartWithStore();
    Show(Id::SelectLevel, 120);
    ScreenHelper::ShowScreen(Id::Shop, std::make_shared<ControlMainScreens>());
    Step(30);
    auto* shopScreen = dynamic_cast<ShopScreen*>(root->TopScreen());
    ASSERT_NE(shopScreen, nullptr);
    TutorialController* tutorial = &container->Resolve<TutorialController>();
    const long coins = Coins();
    // Called directly, so no video has to play for the reward.
    shopScreen->GetRewardFreeAds();
    Step(3);
    EXPECT_EQ(Coins(), coins + run->Entity<AdsEntity>().Reward());
    EXPECT_GT(CoinsInFlight(shopScreen->GetGameObject()), 1);
    EXPECT_TRUE(tutorial->IsInputBlocked());
    Step(90);
    EXPECT_EQ(CoinsInFlight(root->GetGameObject()), 0);
    // The input block must be lifted when the flight ends, or the player could not use the shop
    // any more.
    EXPECT_FALSE(tutorial->IsInputBlocked());
    EXPECT_FALSE(CurrencyController::Instance().IsLastAdded(CurrencyTypeReserved::GoldReserved));
}

// Offers: the popup's texts and prices, buying it (coins fly, the popup closes, the offer ends and
// its home-screen button goes), a failed purchase, the button and the deep link.
TEST_F(ShopScreensTest, TheOfferPopupShowsTheSaleAndTheFullPriceAndTheTimeLeft) {
    StartWithStore();
    Show(Id::OfferStarter);
    ASSERT_EQ(Top(), Id::OfferStarter);
    const std::string sep = CurrentDecimalSeparator();
    EXPECT_EQ(TextAt("Window/Card/Ribbon/Title"), "Starter pack");
    EXPECT_EQ(TextAt("Window/Card/Buy/Value"), fmt::format("1{}99 $", sep));
    EXPECT_EQ(TextAt("Window/Card/OldPrice"), fmt::format("4{}97 $", sep));  // 1.99 / 0.4, truncated
    EXPECT_EQ(TextAt("Window/Card/Badge/Value"), "-60%");
    EXPECT_EQ(TextAt("Window/Card/Reward"), "1500");
    EXPECT_NE(TextAt("Window/Card/TimeLeft").find("23h 59m"), std::string::npos);
    // Halves go to the even number: 12.5 becomes 12 and 13.5 becomes 14.
    EXPECT_EQ(OfferScreen::DiscountPercent(0.125f), 12);
    EXPECT_EQ(OfferScreen::DiscountPercent(0.135f), 14);
    EXPECT_EQ(OfferScreen::DiscountPercent(0.5f), 50);
}

TEST_F(ShopScreensTest, BuyingAnOfferFliesItsCoinsClosesThePopupAndHidesItsButton) {
    StartWithStore();
    Show(Id::SelectLevel);
    ASSERT_TRUE(OfferButtonShows("Starter"));
    Press("Starter", 30);
    ASSERT_EQ(Top(), Id::OfferStarter);
    const long coins = Coins();
    Tap("Window/Card/Buy", 10);
    EXPECT_EQ(Top(), Id::Wait);
    world.Pay("com.trinkettrove.starter");
    Step(5);
    EXPECT_EQ(Coins(), coins + 1500);  // granted with the purchase, before the flight
    // The wait popup is gone, but the offer stays open while its coins fly and closes only within
    // the 80 frames that follow.
    EXPECT_EQ(Top(), Id::OfferStarter);
    Step(80);
    EXPECT_EQ(Top(), Id::SelectLevel);
    // The starter pack brings the ad removal along with its coins.
    EXPECT_TRUE(run->Entity<AdsEntity>().IsDisableAds());
    OfferEntity* starter = OfferEntity::LastOfType(*run->player, EnumID(1));
    EXPECT_TRUE(starter->IsComplete());
    EXPECT_FALSE(OfferButtonShows("Starter"));
    EXPECT_TRUE(OfferButtonShows("Weekend"));
}

TEST_F(ShopScreensTest, AFailedOfferPurchaseShowsTheFailureAndTheOfferRunsOn) {
    StartWithStore();
    Show(Id::OfferWeekend);
    Tap("Window/Card/Buy", 10);
    // A purchase the user cancelled ends in the same error popup as a declined payment.
    world.callback->OnPurchaseFailed({world.purchased.back(), PurchaseFailureReason::UserCancelled, "no"});
    Step(30);
    EXPECT_EQ(Top(), Id::ErrorPurchase);
    Press("Ok");
    EXPECT_EQ(Top(), Id::OfferWeekend);
    EXPECT_TRUE(OfferEntity::LastOfType(*run->player, EnumID(2))->AlreadyWork());
    EXPECT_EQ(world.purchased.size(), 1u);
    Tap("Window/Card/Buy", 10);  // the popup takes a second try
    EXPECT_EQ(world.purchased.size(), 2u);
}

TEST_F(ShopScreensTest, ADeepLinkOpensItsRunningOfferOnceAndOneWithoutAQuestionMarkIsIgnored) {
    // The link stays the process's launch link: the next tests start without one.
    struct ForgetLink {
        // As a destructor this also runs when an ASSERT leaves the test early.
        ~ForgetLink() { Application::NotifyDeepLink(""); }
    } forget;
    StartWithStore();
    Show(Id::SelectLevel);
    Application::NotifyDeepLink("trinkettrove://open");
    Step(30);
    EXPECT_EQ(Top(), Id::SelectLevel);
    // The text after the question mark picks the offer.
    Application::NotifyDeepLink("trinkettrove://open?weekend");
    Step(30);
    EXPECT_EQ(Top(), Id::OfferWeekend);
    Application::NotifyDeepLink("trinkettrove://open?weekend");
    Step(30);
    EXPECT_EQ(Top(), Id::OfferWeekend);
    // The repeated link finds its offer already open and must not show it a second time, which the
    // top screen alone would not reveal.
    EXPECT_EQ(Shown(Id::OfferWeekend), 1);
    root->CloseLast(true);
    Step(30);
    // Closing the offer does not bring it back: the link has been used up.
    EXPECT_EQ(Top(), Id::SelectLevel);
    // An offer that has ended does not open.
    OfferEntity::LastOfType(*run->player, EnumID(2))->EndByPurchase();
    Application::NotifyDeepLink("trinkettrove://open?weekend");
    Step(30);
    EXPECT_EQ(Top(), Id::SelectLevel);
}

TEST_F(ShopScreensTest, TheBannersButtonBuysTheAdRemovalAndTheBannerGoes) {
    StartWithStore();
    Show(Id::SelectLevel);
    auto* banner = test::FindByName(root->TopScreen()->GetGameObject(), "Banner")->GetComponent<BannerUI>();
    ASSERT_TRUE(banner->inner->ActiveInHierarchy());
    Press("NoAds", 10);
    EXPECT_EQ(world.purchased, std::vector<std::string>{"com.trinkettrove.noads"});
    world.callback->OnPurchaseFailed(
        {"com.trinkettrove.noads", PurchaseFailureReason::PaymentDeclined, "no"});
    Step(30);
    EXPECT_EQ(Top(), Id::ErrorPurchase);
    Press("Ok");
    ASSERT_EQ(Top(), Id::SelectLevel);
    // A failed purchase must leave the banner and its button in place, as the second try below
    // needs them.
    EXPECT_TRUE(banner->inner->ActiveInHierarchy());

    Press("NoAds", 10);
    world.Pay("com.trinkettrove.noads");
    Step(30);
    EXPECT_TRUE(run->Entity<AdsEntity>().IsDisableAds());
    EXPECT_FALSE(banner->inner->ActiveInHierarchy());
    EXPECT_EQ(world.purchased.size(), 2u);
}

}  // namespace
}  // namespace tt
