// The end-of-level screens on the real game scene (screen stack, templates, texts) over the real
// player: each choice is pressed through its button with pointer events, and its effect on the
// level flow, hearts, coins and timer is checked. The home screen is the real one; the other
// screens these lead to (in-level, shop, heart purchase, league result) are plain stand-ins here.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/PriceTag.h"
#include "gamecore/util/ads/IAds.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/HudComponents.h"
#include "hiddenobject/ui/levels/LevelComponents.h"
#include "hiddenobject/ui/screens/CompleteWorldRewardScreen.h"
#include "hiddenobject/ui/screens/EndScreenComponents.h"
#include "hiddenobject/ui/screens/WinScreen.h"
#include "hiddenobject/world/WorldComponents.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using Id = ScreenCoreIdentificator;

// An ads service that is always ready; a rewarded ad completes at once unless told to fail.
class ReadyAds final : public IAds {
public:
    Event<>& OnChangeStatusReward() override { return changed; }
    Event<>& OnRewardNotAvailableState() override { return notAvailable; }
    Event<>& OnRewardRequestFailed() override { return requestFailed; }
    void ShowReward(Callback onComplete, Callback onError) override {
        ++rewarded;
        if (fail) {
            if (onError) onError();
        } else if (onComplete) {
            onComplete();
        }
    }
    void ShowInterstitial(Callback onComplete, Callback) override {
        ++interstitials;
        if (onComplete) onComplete();
    }
    void ShowBanner() override {}
    void HideBanner() override {}
    void TryShowRewardAgain() override {}
    bool IsAvailableReward() const override { return true; }
    bool IsAvailableInterstitial() const override { return true; }
    bool IsAvailableBanner() const override { return false; }
    ScopedConnection AddWaitChangeStatus(Callback action) override {
        return changed.Subscribe(std::move(action));
    }

    Event<> changed, notAvailable, requestFailed;
    bool fail = false;
    int rewarded = 0, interstitials = 0;
};

using test::FindByName;

class EndScreensTest : public test::GameSceneTest {
protected:
    // Plain screens in place of the in-level screen and those of parts still to come.
    std::vector<Id> StandIns() const override {
        return {Id::MainGame, Id::NotEnoughMoney, Id::CompleteLevelLeaderboard, Id::BuyHeart,
                Id::BuyHeartAds};
    }
    void OnGameStarted() override {
        // What the in-level screen answers: the timer may run again while it is on top.
        Flow().canTryRestoreForever = [this] { return Top() == Id::MainGame; };
        connections_.Add(Flow().onTickTime.Subscribe([this](std::int64_t left) { secondsLeft = left; }));
        connections_.Add(Flow().onRestartLevel.Subscribe([this] { ++restarts; }));
        connections_.Add(Flow().onDestroyLevel.Subscribe([this] { ++destroys; }));
        connections_.Add(Flow().onClearSlots.Subscribe([this] { ++clears; }));
    }

    // Plays the current level to a win at once (three stars); after the first, a level counts as in
    // progress while it is played.
    void WinLevel() {
        Flow().RunCurrentLevel();
        Flow().CompleteLevel();
    }
    // The in-level screen with its level running.
    void PlayLevel() {
        Show(Id::MainGame);
        Flow().RunCurrentLevel();
        Step(2);
    }
    // What the in-level screen does when every slot is taken.
    void FillSlots() {
        for (int i = 0; i < HiddenGameEntity::CountSlots; ++i) Flow().SetPlaceSlot(i, 100 + i);
        Flow().AllSlotsBusy();
        Flow().PauseTimerForever(false);
        Show(Id::BusySlots);
    }

    bool IsPauseGame() { return run->Entity<SettingsEntity>().IsPauseGame(); }
    void SetCoins(long coins) {
        run->player->Decrement(mpz_class(Coins()), CurrencyTypeReserved::GoldReserved, -1);
        run->player->Add(mpz_class(coins), CurrencyTypeReserved::GoldReserved, -1);
    }
    bool PriceShort() {
        GameObject* amount = FindByName(root->TopScreen()->GetGameObject(), "Amount");
        const PriceTag* tag = amount ? amount->GetComponent<PriceTag>() : nullptr;
        return tag && tag->IsShort();
    }
    void SetHearts(int hearts) {
        while (Flow().CountHearts() > hearts) Flow().RemoveHeart();
    }
    bool TimerRuns() {
        const DelayRun& timer = Flow().Processor().FindAction(MainPlayEntity::LevelTimeActionKey);
        return timer.IsRun && !timer.IsPauseTick;
    }
    void UseAds(ReadyAds& ads) { run->Entity<AdsEntity>().SetAdsManager(&ads); }

    std::int64_t secondsLeft = -1;
    int restarts = 0, destroys = 0, clears = 0;
    ConnectionSet connections_;
};

// --- busy slots -----------------------------------------------------------------------------------

struct ClearCase {
    long coins;
    bool cleared;
};

class BusySlotsClearTest : public EndScreensTest, public ::testing::WithParamInterface<ClearCase> {};

TEST_P(BusySlotsClearTest, ClearingTheSlotsCostsItsPriceOrAsksTheShop) {
    const ClearCase c = GetParam();
    StartGame();
    PlayLevel();
    FillSlots();
    SetCoins(c.coins);
    ASSERT_EQ(Top(), Id::BusySlots);
    EXPECT_TRUE(IsPauseGame());
    EXPECT_EQ(TextOf("Amount"), "200");   // the clear's price from the data
    EXPECT_EQ(PriceShort(), !c.cleared);  // a price the player cannot pay reads so

    Press("Clear");
    if (c.cleared) {
        EXPECT_EQ(Coins(), c.coins - Flow().PriceClearSlots());
        EXPECT_EQ(clears, 1);
        EXPECT_FALSE(Flow().IsPlacesSlot());
        EXPECT_FALSE(Flow().IsForeverPause());
        EXPECT_TRUE(TimerRuns());
        EXPECT_EQ(Top(), Id::MainGame);
        EXPECT_FALSE(IsPauseGame());
        return;
    }
    // The shop opens over the popup, which stays for another try; nothing was paid or cleared.
    EXPECT_EQ(Top(), Id::NotEnoughMoney);
    EXPECT_TRUE(IsOpen(Id::BusySlots));
    EXPECT_EQ(Coins(), c.coins);
    EXPECT_EQ(clears, 0);
    EXPECT_TRUE(Flow().IsMaxSlots());
    EXPECT_FALSE(TimerRuns());
    root->CloseLast(true);
    Press("Close");
    EXPECT_EQ(Top(), Id::GameOver);
}

INSTANTIATE_TEST_SUITE_P(Coins, BusySlotsClearTest,
                         ::testing::Values(ClearCase{200, true}, ClearCase{1000, true}, ClearCase{199, false},
                                           ClearCase{0, false}),
                         [](const auto& paramInfo) {
                             return "Coins" + std::to_string(paramInfo.param.coins);
                         });

TEST_F(EndScreensTest, ASecondTapWhileThePopupClosesPaysNothingMore) {
    StartGame();
    PlayLevel();
    FillSlots();
    SetCoins(1000);
    Press("Clear", 2);
    Press("Clear");
    EXPECT_EQ(Coins(), 800);
    EXPECT_EQ(clears, 1);
    EXPECT_EQ(root->CountScreens(), 1);
}

struct GiveUpCase {
    Id from;
    int hearts;
    Id shows;
};

class GiveUpTest : public EndScreensTest, public ::testing::WithParamInterface<GiveUpCase> {};

// Giving up costs nothing yet: the next popup's choices take the heart.
TEST_P(GiveUpTest, TheLastHeartLeadsToTheLastHeartsGameOver) {
    const GiveUpCase c = GetParam();
    StartGame();
    PlayLevel();
    SetHearts(c.hearts);
    if (c.from == Id::BusySlots) {
        FillSlots();
    } else {
        Flow().StopTimer();
        Show(c.from);
    }
    Press("Close");
    EXPECT_EQ(Top(), c.shows);
    EXPECT_FALSE(IsOpen(c.from));
    EXPECT_EQ(Flow().CountHearts(), c.hearts);
    EXPECT_TRUE(IsPauseGame());  // the game-over popup holds the pause now
}

INSTANTIATE_TEST_SUITE_P(Hearts, GiveUpTest,
                         ::testing::Values(GiveUpCase{Id::BusySlots, 1, Id::GameOverComplete},
                                           GiveUpCase{Id::BusySlots, 2, Id::GameOver},
                                           GiveUpCase{Id::BusySlots, 5, Id::GameOver},
                                           GiveUpCase{Id::TimeLeftNoAds, 0, Id::GameOverComplete},
                                           GiveUpCase{Id::TimeLeftNoAds, 1, Id::GameOverComplete},
                                           GiveUpCase{Id::TimeLeftNoAds, 2, Id::GameOver},
                                           GiveUpCase{Id::TimeLeft, 3, Id::GameOver}),
                         [](const auto& paramInfo) {
                             return ScreenName(ToID(paramInfo.param.from)) + "With" +
                                    std::to_string(paramInfo.param.hearts);
                         });

TEST_F(EndScreensTest, RestartFromBusySlotsAsksFirstWhileThereAreHearts) {
    StartGame();
    PlayLevel();
    FillSlots();
    Press("Restart");
    ASSERT_EQ(Top(), Id::Restart);
    EXPECT_EQ(Flow().CountHearts(), 5);

    // Back: the slots are still full, so their popup returns.
    Press("Back");
    ASSERT_EQ(Top(), Id::BusySlots);
    Press("Restart");
    Press("Continue");
    EXPECT_EQ(Top(), Id::MainGame);
    EXPECT_EQ(Flow().CountHearts(), 4);
    EXPECT_EQ(restarts, 1);
    EXPECT_FALSE(Flow().IsPlacesSlot());
    EXPECT_TRUE(TimerRuns());
    EXPECT_FALSE(IsPauseGame());
}

TEST_F(EndScreensTest, RestartFromBusySlotsWithoutHeartsGoesThroughTheHeartPopup) {
    StartGame();
    PlayLevel();
    SetHearts(0);
    FillSlots();
    Press("Restart");
    ASSERT_EQ(Top(), Id::BuyHeart);  // no advertisement is ready

    // Closed without buying: the slots are still full.
    root->CloseLast(true);
    Step(2);
    ASSERT_EQ(Top(), Id::BusySlots);
    EXPECT_EQ(restarts, 0);

    // Hearts bought: the level restarts at once with one of them.
    Press("Restart");
    ASSERT_EQ(Top(), Id::BuyHeart);
    Flow().AddHeart(5);
    root->CloseLast(true);
    Step(2);
    EXPECT_EQ(Top(), Id::MainGame);
    EXPECT_EQ(Flow().CountHearts(), 4);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(TimerRuns());
}

// --- time up --------------------------------------------------------------------------------------

struct AddTimeCase {
    long coins;
    bool added;
};

class AddTimeTest : public EndScreensTest, public ::testing::WithParamInterface<AddTimeCase> {};

TEST_P(AddTimeTest, MoreTimeCostsItsPrice) {
    const AddTimeCase c = GetParam();
    StartGame();
    PlayLevel();
    Flow().StopTimer();
    SetCoins(c.coins);
    Show(Id::TimeLeftNoAds);
    EXPECT_FALSE(Has("Ads"));
    EXPECT_EQ(TextOf("Label"), "+60 seconds");
    EXPECT_EQ(TextOf("Amount"), "300");

    Press("AddTime");
    if (c.added) {
        EXPECT_EQ(Coins(), c.coins - 300);
        EXPECT_TRUE(TimerRuns());
        EXPECT_GE(secondsLeft, 58);
        EXPECT_LE(secondsLeft, 60);
        EXPECT_EQ(Top(), Id::MainGame);
        EXPECT_FALSE(IsPauseGame());
    } else {
        EXPECT_EQ(Coins(), c.coins);
        EXPECT_FALSE(TimerRuns());
        EXPECT_EQ(Top(), Id::NotEnoughMoney);
        EXPECT_TRUE(IsOpen(Id::TimeLeftNoAds));
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, AddTimeTest,
                         ::testing::Values(AddTimeCase{300, true}, AddTimeCase{299, false}),
                         [](const auto& paramInfo) {
                             return "Coins" + std::to_string(paramInfo.param.coins);
                         });

TEST_F(EndScreensTest, TheAdvertisementGivesItsTimeAndAFailedOneChangesNothing) {
    StartGame();
    ReadyAds ads;
    UseAds(ads);
    PlayLevel();
    Flow().StopTimer();
    Show(Id::TimeLeft);
    EXPECT_EQ(TextOf("Label"), "+60 seconds");

    ads.fail = true;
    Press("Ads");
    EXPECT_EQ(Top(), Id::TimeLeft);
    EXPECT_FALSE(TimerRuns());

    ads.fail = false;
    Press("Ads");
    EXPECT_EQ(ads.rewarded, 2);
    EXPECT_EQ(Top(), Id::MainGame);
    EXPECT_TRUE(TimerRuns());
    EXPECT_GE(secondsLeft, 28);
    EXPECT_LE(secondsLeft, 30);
    EXPECT_EQ(Coins(), 300);
}

// --- game over and the confirmations -------------------------------------------------------------

TEST_F(EndScreensTest, TryingAgainTakesAHeartAndRestartsTheLevel) {
    StartGame();
    PlayLevel();
    Flow().StopTimer();
    Show(Id::GameOver);
    EXPECT_TRUE(IsPauseGame());
    Press("Continue");
    EXPECT_EQ(Flow().CountHearts(), 4);
    EXPECT_EQ(restarts, 1);
    EXPECT_TRUE(TimerRuns());
    EXPECT_EQ(secondsLeft, Flow().GetCurrentLevel().time - 1);
    EXPECT_EQ(Top(), Id::MainGame);
    EXPECT_FALSE(IsPauseGame());
}

struct LeaveCase {
    Id screen;
    const char* button;
};

class LeaveTest : public EndScreensTest, public ::testing::WithParamInterface<LeaveCase> {};

// Leaving closes the level and goes home, whose check for an abandoned level takes the heart; the
// level's timer can no longer run out and report a failure.
TEST_P(LeaveTest, LeavingGoesHomeWhereItCostsAHeart) {
    const LeaveCase c = GetParam();
    StartGame();
    WinLevel();
    PlayLevel();
    if (c.screen == Id::GameOverComplete) SetHearts(1);
    const int hearts = Flow().CountHearts();
    destroys = 0;
    Show(c.screen);
    Press(c.button, 120);
    EXPECT_TRUE(IsOpen(Id::SelectLevel));
    EXPECT_FALSE(IsOpen(Id::MainGame));
    EXPECT_EQ(destroys, 1);
    EXPECT_FALSE(Flow().IsLevelProcess());
    EXPECT_EQ(Flow().CountHearts(), hearts - 1);
    EXPECT_EQ(Top(), Id::LoseHeart);
    EXPECT_FALSE(TimerRuns());
}

INSTANTIATE_TEST_SUITE_P(Screens, LeaveTest,
                         ::testing::Values(LeaveCase{Id::LeftGame, "Leave"}, LeaveCase{Id::GameOver, "Close"},
                                           LeaveCase{Id::GameOverComplete, "Continue"}),
                         [](const auto& paramInfo) { return ScreenName(ToID(paramInfo.param.screen)); });

TEST_F(EndScreensTest, TheLastHeartsGameOverOffersNoRestart) {
    StartGame();
    PlayLevel();
    SetHearts(1);
    Show(Id::GameOverComplete);
    EXPECT_FALSE(Has("Close"));
    EXPECT_EQ(TextOf("Label"), "Home");
}

TEST_F(EndScreensTest, StayingInTheLevelResumesItsTimer) {
    StartGame();
    PlayLevel();
    // The pause has let the timer go on as it closed; the confirmation holds it.
    Show(Id::LeftGame);
    EXPECT_FALSE(TimerRuns());
    // Staying costs nothing: the button carries no video icon that would read as an ad.
    EXPECT_EQ(root->TopScreen()->GetGameObject().Find("Window/Continue/Icon"), nullptr);
    EXPECT_EQ(TextAt("Window/Continue/Label"), "Stay");
    const std::int64_t left = secondsLeft;
    Step(120);
    EXPECT_EQ(secondsLeft, left);
    Press("Continue");
    EXPECT_TRUE(TimerRuns());
    EXPECT_EQ(Top(), Id::MainGame);
    EXPECT_EQ(destroys, 0);  // still in the level
    EXPECT_EQ(Flow().CountHearts(), 5);
    EXPECT_FALSE(IsPauseGame());
}

// --- the win --------------------------------------------------------------------------------------

struct StarsCase {
    int secondsPlayed;  // of a 60 s level; -1: the screen opens without a win (no stars)
    int stars;
    const char* praise;
    int starSounds;
};

class WinStarsTest : public EndScreensTest, public ::testing::WithParamInterface<StarsCase> {};

TEST_P(WinStarsTest, TheStarsShownAreTheOnesWon) {
    const StarsCase c = GetParam();
    for (WorldData& world : data.hiddenData->worlds) {
        for (LevelJson& level : world.levels) level.time = 60;
    }
    StartGame();
    WinLevel();
    Flow().RunCurrentLevel();
    if (c.secondsPlayed >= 0) {
        run->Seconds(c.secondsPlayed);
        Flow().CompleteLevel();
    }
    ASSERT_EQ(Flow().LastStars(), c.stars);
    ScreenHelper::ShowScreen(Id::WinGame);
    Step(2);  // opened, with its own sound
    const int sounds = audio->PlayedCount();
    Step(35);  // 0.6 s: the continue button waits for 0.7 s
    EXPECT_FALSE(Has("Continue"));
    Step(63);  // 1.6 s: every star has landed
    EXPECT_TRUE(Has("Continue"));

    int shown = 0;
    for (const char* star : {"Star1", "Star2", "Star3"}) shown += Has(star) ? 1 : 0;
    EXPECT_EQ(shown, c.stars);
    EXPECT_EQ(TextOf("Praise"), c.praise);
    EXPECT_EQ(audio->PlayedCount() - sounds, c.starSounds);
    EXPECT_EQ(TextAt("Window/Reward/Value"), std::to_string(Flow().PrepareAddGold()));
    EXPECT_EQ(run->player->GetValue(CurrencyTypeReserved::StarTempReserved, -1), c.stars);
    auto* win = dynamic_cast<WinScreen*>(root->TopScreen());
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->PlayedFly(), c.stars == 0 ? "" : "Fly" + std::to_string(c.stars));
}

INSTANTIATE_TEST_SUITE_P(Stars, WinStarsTest,
                         ::testing::Values(StarsCase{5, 3, "Perfect!", 3}, StarsCase{35, 2, "Excellent!", 2},
                                           StarsCase{50, 1, "Good!", 1}, StarsCase{-1, 0, "Well done!", 0}),
                         [](const auto& paramInfo) {
                             return std::to_string(paramInfo.param.stars) + "Stars";
                         });

TEST_F(EndScreensTest, ThePraiseFollowsTheLanguage) {
    StartGame();
    WinLevel();
    WinLevel();
    LocaleData::Instance().SwitchLanguage("ru");
    Show(Id::WinGame);
    EXPECT_EQ(TextOf("Praise"), "Идеально!");
    EXPECT_EQ(TextOf("Level"), "Уровень 2");
    LocaleData::Instance().SwitchLanguage("en");
    EXPECT_EQ(TextOf("Praise"), "Perfect!");
}

struct ContinueCase {
    const char* name;
    int levelOpen;
    int interstitialFrom;
    Id shows;
    bool paid;
    int interstitials;
    bool adsRemoved = false;  // the no-ads pack was bought
};

class WinContinueTest : public EndScreensTest, public ::testing::WithParamInterface<ContinueCase> {};

// After level 2 (the next visual level is 3): the coins are paid here and home comes next until
// the league opens; then the league's result takes over and pays.
TEST_P(WinContinueTest, ContinueGoesOnByTheLeague) {
    const ContinueCase c = GetParam();
    data.leaderboard->levelOpen = c.levelOpen;
    data.leaderboard->levelStartShowingInterstitial = c.interstitialFrom;
    StartGame();
    ReadyAds ads;
    UseAds(ads);
    if (c.adsRemoved) run->Entity<AdsEntity>().DisableAds();
    WinLevel();
    WinLevel();
    const long coins = Coins();
    Show(Id::WinGame);
    Step(60);
    EXPECT_EQ(TextOf("Value"), CoreUtil::Instance().FormatTimePoint(Flow().LeftTimeCurrentLevel()));
    Press("Continue");
    EXPECT_EQ(Top(), c.shows);
    EXPECT_FALSE(IsOpen(Id::WinGame));
    EXPECT_EQ(Coins(), coins + (c.paid ? Flow().PrepareAddGold() : 0));
    EXPECT_EQ(ads.interstitials, c.interstitials);
}

INSTANTIATE_TEST_SUITE_P(
    League, WinContinueTest,
    ::testing::Values(ContinueCase{"LeagueClosed", 9, 5, Id::SelectLevel, true, 0},
                      ContinueCase{"LeagueOpensAtTheNextLevel", 2, 5, Id::SelectLevel, true, 0},
                      ContinueCase{"LeagueOpen", 1, 5, Id::CompleteLevelLeaderboard, false, 0},
                      ContinueCase{"WithAnInterstitial", 9, 1, Id::SelectLevel, true, 1},
                      ContinueCase{"NoInterstitialOnceAdsAreRemoved", 9, 1, Id::SelectLevel, true, 0, true}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// --- the world reward -----------------------------------------------------------------------------

class WorldRewardTest : public EndScreensTest {
protected:
    // Wins the first ten levels: the checkpoint at level 10 has just been passed.
    void ReachCheckpoint() {
        for (int i = 0; i < 10; ++i) WinLevel();
        const auto [previous, next] = Flow().CurrentWorld().GetCheckpoint(Flow().GetTrueLevelIndex() - 1);
        reward = next.reward;
        ASSERT_GT(reward, 0);
    }
    int reward = 0;
};

TEST_F(WorldRewardTest, WithoutAnAdvertisementThePlainRewardIsPaidOnClose) {
    StartGame();
    ReachCheckpoint();
    SetHearts(2);
    const long coins = Coins();
    Show(Id::CompleteWorld);
    EXPECT_FALSE(Has("Ads"));
    EXPECT_EQ(TextOf("Amount"), std::to_string(reward));
    EXPECT_EQ(TextOf("Text"), "Unlimited lives for 60 min");
    auto& next =
        static_cast<RectTransform&>(FindByName(root->TopScreen()->GetGameObject(), "Claim")->GetTransform());
    EXPECT_EQ(next.AnchoredPosition().x, 0);  // alone in the middle
    EXPECT_EQ(Coins(), coins);
    Press("Claim");
    EXPECT_FALSE(IsOpen(Id::CompleteWorld));
    EXPECT_EQ(Coins(), coins + reward);
    EXPECT_TRUE(Flow().IsInfinityHearts());
    EXPECT_EQ(Flow().CountHearts(), Flow().MaxCountHearts());
}

TEST_F(WorldRewardTest, TheAdvertisementDoublesTheShownAndPaidReward) {
    StartGame();
    ReadyAds ads;
    UseAds(ads);
    ReachCheckpoint();
    const long coins = Coins();
    Show(Id::CompleteWorld);
    ASSERT_TRUE(Has("Ads"));
    Press("Ads", 60);
    EXPECT_FALSE(Has("Ads"));
    EXPECT_EQ(TextOf("Amount"), std::to_string(2 * reward));
    Press("Claim");
    EXPECT_EQ(Coins(), coins + 2 * reward);
}

}  // namespace
}  // namespace tt
