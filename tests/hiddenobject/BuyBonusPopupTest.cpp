// A booster button with none left opens the purchase popup from the game's own template: buying
// with enough coins adds the booster and closes it, without enough nothing changes, it says so and
// the coin shop's offer opens over it; the level timer stands still while it is open and runs again when it
// closes. Also the boosters' help popup.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LocationFixture.h"
#include "ModelTestSupport.h"
#include "TestRenderer.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/screensystem/EntityResources.h"
#include "gamecore/screensystem/ScreenComponents.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/tutorial/TutorialController.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/HudComponents.h"
#include "hiddenobject/ui/bonus/BonusMagneto.h"
#include "hiddenobject/ui/bonus/BuyBonusScreen.h"
#include "hiddenobject/ui/bonus/InfoBoosterScreen.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/screens/BackKey.h"
#include "screencore/ui/shop/NotEnoughMoneyScreen.h"

namespace tt {
namespace {

constexpr EnumID Gold = CurrencyTypeReserved::GoldReserved;

// Runs the purchase popup on a small interface built by hand over a real model run: a canvas with
// the screen root, the container that supplies its dependencies, and one magnet button. The level
// is already running when a test begins, so each test can ask whether its timer moves.
class BuyBonusPopupTest : public test::ModelTest {
protected:
    BuyBonusPopupTest() : assets({TT_ASSETS_DIR, TT_GENERATED_ASSETS_DIR}), factory(container) {}

    // The order matters: component types and asset kinds are registered before any screen loads,
    // the run exists before its player is bound, and all bindings are made before the canvas tree
    // is injected.
    void SetUp() override {
        test::LocationStage::Reset();
        // The game's screens as the game registers them, whatever ran before in this process.
        RegisterScreenComponents(ComponentRegistry::Global());
        RegisterScreenCoreComponents(ComponentRegistry::Global());
        RegisterHudComponents(ComponentRegistry::Global());
        EntityResources::SetTemplateNamer(&ScreenTemplateName);
        RegisterBuiltinAssetKinds(assets);
        assets.SetRenderer(test::TestRenderer());
        run = Start();
        level = &run->Entity<HiddenGameEntity>();
        boosters = &run->Entity<BonusEntity>();
        container.BindInstance<AssetDatabase>(assets);
        container.BindInstance<BaseScreen::Factory>(factory);
        container.BindInstance<GamePlayer>(*run->player);

        GameObject* canvas = GameObject::Create("Canvas");
        // Kept inactive while components are added and injected, so that they are switched on with
        // their dependencies already in place.
        canvas->SetActive(false);
        tutorial = &GameObject::Create("Tutorial", canvas)->AddComponent<TutorialController>();
        root = &canvas->AddComponent<ScreenRoot>();
        canvas->AddComponent<EntityResources>();
        container.BindInstance<ScreenRoot>(*root);
        container.BindInstance<TutorialController>(*tutorial);
        container.InjectObjectTree(*canvas);
        canvas->SetActive(true);

        // The level asks this before its paused timer may go on. Any screen on the stack, the
        // popup or an offer over it, therefore keeps the time still.
        level->canTryRestoreForever = [this] { return root->CountScreens() == 0; };
        // Subscribed before the level starts, so timeLeft follows the timer from its first tick.
        ticking = level->onTickTime.Subscribe([this](std::int64_t left) { timeLeft = left; });
        level->RunCurrentLevel();
        run->Seconds(2);

        // The button stands outside the canvas and is not injected, so it gets its player and
        // level by hand. Its booster is unlocked below but none is owned, which is the state in
        // which a click opens the popup.
        GameObject* buttonObject = GameObject::Create("Magnet");
        magnet = &buttonObject->AddComponent<BonusMagneto>();
        magnet->Construct(run->player.get(), nullptr);
        magnet->SetLevel(nullptr, nullptr);
        boosters->GetBonusStateByType(magnet->BonusType())->Unlock();
        World::RunFrame(0);
    }
    void TearDown() override {
        // The connection and the callback both capture this fixture, so they are dropped before
        // its members are destroyed. The template namer is set statically and would otherwise
        // carry over into later tests.
        ticking.Release();
        level->canTryRestoreForever = nullptr;
        EntityResources::SetTemplateNamer(nullptr);
        test::LocationStage::Reset();
    }

    // Empties the balance before adding, so the result is exact and prices can be tested to the
    // coin.
    void SetCoins(int coins) {
        run->player->Decrement(run->player->GetValue(Gold, -1), Gold, -1);
        run->player->Add(mpz_class(coins), Gold, -1);
    }
    int Coins() { return static_cast<int>(run->player->GetValue(Gold, -1).get_si()); }
    int Price() const { return boosters->GetBonusByType(magnet->BonusType())->price; }
    int Owned() const { return boosters->GetBonusStateByType(magnet->BonusType())->Count(); }
    // Null when the popup is not open, which the tests use to see that it has closed.
    BuyBonusScreen* Popup() const {
        return dynamic_cast<BuyBonusScreen*>(root->FindScreen(ToID(ScreenCoreIdentificator::BuyBonus)));
    }
    // Frames of the interface and of the game clock together, as the program runs them.
    void Play(float seconds) {
        // The count is cut to whole frames of 16 ms: 0.5 s gives 31 frames, and 1 s gives 62, or
        // 992 ms.
        for (int i = 0; i < static_cast<int>(seconds * 1000 / 16); ++i) {
            World::RunFrame(0);
            run->Frames(1, 16);
        }
    }
    // Compares the time left across two seconds of play after one second of settling, so each call
    // moves the game on by about three seconds. It answers false if no tick has ever arrived.
    bool TimerRuns() {
        Play(1);
        const std::optional<std::int64_t> before = timeLeft;
        Play(2);
        return before && timeLeft && *timeLeft < *before;
    }
    BuyBonusScreen& OpenPopup() {
        magnet->OnClick();
        Play(0.5f);
        BuyBonusScreen* popup = Popup();
        EXPECT_NE(popup, nullptr);
        return *popup;
    }

    AssetDatabase assets;
    // Declared before factory, which is constructed from it; members are built in declaration
    // order.
    Container container;
    ScreensFactory factory;
    ScreenRoot* root = nullptr;
    TutorialController* tutorial = nullptr;
    std::unique_ptr<test::ModelRun> run;
    HiddenGameEntity* level = nullptr;
    BonusEntity* boosters = nullptr;
    BonusMagneto* magnet = nullptr;
    // Empty until the level's first tick.
    std::optional<std::int64_t> timeLeft;
    ScopedConnection ticking;
};

TEST_F(BuyBonusPopupTest, WithEnoughCoinsTheBoosterIsBoughtAndTheLevelGoesOn) {
    SetCoins(Price() + 5);
    BuyBonusScreen& popup = OpenPopup();
    EXPECT_FALSE(TimerRuns());
    ASSERT_NE(popup.priceText, nullptr);
    EXPECT_EQ(popup.priceText->GetText(), std::to_string(Price()));
    EXPECT_EQ(popup.nameTexts.at(0)->GetText(), "Magnet");
    int updates = 0;
    ConnectionSet connections;
    // Subscribed after the popup has opened, so that just the purchase is counted. BuyBonus raises
    // no change event itself; the one expected here comes from the popup's handling of the press.
    connections.Add(boosters->onUpdateBonusState.Subscribe([&] { ++updates; }));
    popup.buyButton->Press();
    EXPECT_EQ(Owned(), 1);
    EXPECT_EQ(Coins(), 5);
    EXPECT_EQ(updates, 1);
    popup.buyButton->Press();  // closing: a second press buys nothing more
    EXPECT_EQ(Owned(), 1);
    Play(1);
    EXPECT_EQ(Popup(), nullptr);
    EXPECT_TRUE(TimerRuns());
}

TEST_F(BuyBonusPopupTest, WithoutEnoughCoinsNothingChangesAndThePopupSaysSo) {
    // One coin short is the nearest failing balance, and it makes the offer's expected amount
    // below exactly 1.
    SetCoins(Price() - 1);
    BuyBonusScreen& popup = OpenPopup();
    ASSERT_NE(popup.notEnough, nullptr);
    EXPECT_FALSE(popup.notEnough->ActiveSelf());
    popup.buyButton->Press();
    EXPECT_EQ(Owned(), 0);
    EXPECT_EQ(Coins(), Price() - 1);
    EXPECT_TRUE(popup.notEnough->ActiveSelf());
    Play(0.5f);
    EXPECT_NE(Popup(), nullptr);
    // The coins missing are offered over it; closing the offer leaves the popup as it was.
    auto* offer = dynamic_cast<NotEnoughMoneyScreen*>(root->TopScreen());
    // The cast gives null if any other screen is on top, so this checks both that something opened
    // and that it is the offer.
    ASSERT_NE(offer, nullptr);
    // The offer asks for the shortfall, not the price: Price() - (Price() - 1) = 1.
    EXPECT_EQ(offer->PriceBuy(), 1);
    ASSERT_NE(offer->closeButton, nullptr);
    offer->closeButton->Press();
    Play(1);
    EXPECT_EQ(root->TopScreen(), Popup());
    EXPECT_EQ(Owned(), 0);
    popup.closeButton->Press();
    Play(1);
    EXPECT_EQ(Popup(), nullptr);
    // The timer goes on once both screens are gone, since the fixture's condition needs an empty
    // stack.
    EXPECT_TRUE(TimerRuns());
}

TEST_F(BuyBonusPopupTest, TheBoosterHelpOpensAndClosesWithItsButton) {
    // Opened directly by its identifier, without a booster button.
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::InfoBooster);
    Play(0.5f);
    auto* help =
        dynamic_cast<InfoBoosterScreen*>(root->FindScreen(ToID(ScreenCoreIdentificator::InfoBooster)));
    ASSERT_NE(help, nullptr);
    ASSERT_EQ(help->closeButtons.size(), 2u);
    // The back key presses its close button.
    EXPECT_EQ(BackKey::BackButtonOf(*help), help->closeButtons[0]);
    // The back key stands for the first button, so the second is pressed here to show that it
    // closes the popup as well.
    help->closeButtons[1]->Press();
    Play(1);
    EXPECT_EQ(root->CountScreens(), 0);
}

// Needs no fixture or model run: it registers the component types and asset kinds itself, so it
// also works when run alone. A template that fails to load is reported with its path, and the
// remaining ones are still tried.
TEST(BoosterTemplates, PanelCompassMarkerAndPopupLoad) {
    RegisterScreenComponents(ComponentRegistry::Global());
    RegisterHudComponents(ComponentRegistry::Global());
    AssetDatabase db({TT_ASSETS_DIR, TT_GENERATED_ASSETS_DIR});
    RegisterBuiltinAssetKinds(db);
    db.SetRenderer(test::TestRenderer());
    for (const char* path :
         {"templates/screens/main_game/boosters.json", "templates/screens/main_game/compass_point.json",
          "templates/screens/buy_bonus.json", "templates/screens/info_booster.json"}) {
        EXPECT_NO_THROW(db.Load<Template>(path)) << path;
    }
}

}  // namespace
}  // namespace tt
