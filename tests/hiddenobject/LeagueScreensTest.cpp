// The league screens on the real game scene, templates and player: which rows of the table they
// show around the player (before and after a won level's stars move the player), and where their
// buttons lead. The in-level screen is a plain stand-in here.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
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
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/screensystem/ScreensFactory.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/util/ads/IAds.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/HudComponents.h"
#include "hiddenobject/ui/league/CompleteLevelLeaderboardScreen.h"
#include "hiddenobject/ui/league/LeaderBoardItem.h"
#include "hiddenobject/ui/league/LeaderboardScreen.h"
#include "hiddenobject/ui/league/LeagueComponents.h"
#include "hiddenobject/ui/league/LeagueTable.h"
#include "hiddenobject/ui/levels/LevelComponents.h"
#include "hiddenobject/ui/screens/EndScreenComponents.h"
#include "hiddenobject/world/WorldComponents.h"
#include "screencore/ScreenCoreComponents.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/SelectLevelScreen.h"
#include "screencore/ui/profile/PlayerAvatar.h"
#include "screencore/ui/screens/FlyStarScreen.h"
#include "screencore/ui/screensparam/ControlMainScreens.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using Id = ScreenCoreIdentificator;

// --- the window of rows -------------------------------------------------------------------------

struct WindowCase {
    int rows, place, visible, first;
};

class LeagueWindowTest : public ::testing::TestWithParam<WindowCase> {};

TEST_P(LeagueWindowTest, ThePlayersRowStaysInViewAndTheWindowInsideTheTable) {
    const WindowCase c = GetParam();
    EXPECT_EQ(LeagueTable::FirstRow(c.rows, c.place, c.visible), c.first);
}

INSTANTIATE_TEST_SUITE_P(Places, LeagueWindowTest,
                         ::testing::Values(WindowCase{30, 1, 7, 0},     // the top of the table
                                           WindowCase{30, 4, 7, 0},     // the middle of the first window
                                           WindowCase{30, 5, 7, 1},     // one further moves the window
                                           WindowCase{30, 15, 7, 11},   // centred
                                           WindowCase{30, 27, 7, 23},   // the last window
                                           WindowCase{30, 30, 7, 23},   // the bottom of the table
                                           WindowCase{5, 5, 7, 0},      // fewer rows than the window
                                           WindowCase{7, 7, 7, 0},      // exactly one window
                                           WindowCase{30, 15, 0, 0}));  // no window at all

TEST(LeaderBoardItemTest, TheAvatarShowsTheNamesFirstCharacter) {
    EXPECT_EQ(LeaderBoardItem::Initial("martax"), "M");
    EXPECT_EQ(LeaderBoardItem::Initial("Аня"), "А");  // a whole two-byte character
    EXPECT_EQ(LeaderBoardItem::Initial("7seas"), "7");
    EXPECT_EQ(LeaderBoardItem::Initial(""), "?");
}

// --- the level result -----------------------------------------------------------------------------

using test::FindByName;

class LeagueScreensTest : public test::GameSceneTest {
protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        RegisterLeagueComponents(ComponentRegistry::Global());
        data.leaderboard->levelOpen = 0;
        data.leaderboard->maxPlayers = 30;
    }

    // A won level as the win screen leaves it: this level's stars are waiting to be credited.
    void WinLevelWithStars(long stars) {
        Flow().RunCurrentLevel();
        Flow().CompleteLevel();
        CurrencyController::Get().ClearValue(CurrencyTypeReserved::StarTempReserved);
        run->player->Add(mpz_class(stars), CurrencyTypeReserved::StarTempReserved, -1);
    }
    void Show(Id id) { GameSceneTest::Show(id, 3); }
    LeaderBoardEntity& League() { return run->Entity<LeaderBoardEntity>(); }
    CompleteLevelLeaderboardScreen* Result() {
        return root->TopScreen()->GetGameObject().GetComponent<CompleteLevelLeaderboardScreen>();
    }
    LeagueTable* ShownTable() {
        if (auto* result = Result()) return result->table;
        auto* tab = root->TopScreen()->GetGameObject().GetComponent<LeaderboardScreen>();
        return tab ? tab->table : nullptr;
    }
    // The home screen after a few won levels (the league open and started), its catch-up done.
    SelectLevelScreen& OpenHome() {
        Flow().RunCurrentLevel();
        Flow().CompleteLevel();
        League().TryStartLeagueFirst();
        Show(Id::SelectLevel);
        Step(120);
        return *root->TopScreen()->GetGameObject().GetComponent<SelectLevelScreen>();
    }

    // The rows on screen agree with the model's table around the player: same rows in the same
    // order, the player's row at the model's place and nowhere else.
    void ExpectRowsAroundPlayer(int playerPlace, const std::vector<LeaderboardDataItem>& table) {
        LeagueTable* shown = ShownTable();
        ASSERT_NE(shown, nullptr);
        const int first =
            LeagueTable::FirstRow(static_cast<int>(table.size()), playerPlace, shown->visibleRows);
        ASSERT_EQ(shown->Rows().size(),
                  std::min<std::size_t>(table.size(), static_cast<std::size_t>(shown->visibleRows)));
        int players = 0;
        for (std::size_t i = 0; i < shown->Rows().size(); ++i) {
            const LeaderBoardItem& row = *shown->Rows()[i];
            const LeaderboardDataItem& expected = table[static_cast<std::size_t>(first) + i];
            EXPECT_EQ(row.Name(), expected.Name) << "row " << i;
            EXPECT_EQ(row.Place(), expected.Place) << "row " << i;
            // Each row shows the profile avatar of its icon number (the player's own avatar).
            const Sprite* avatar = PlayerAvatar::AvatarSprite(data, *assets, expected.IdIcon);
            ASSERT_TRUE(avatar && row.avatarIcon && row.avatarIcon->sprite) << "row " << i;
            EXPECT_EQ(&row.avatarIcon->sprite.Frame(), &avatar->Frame()) << "row " << i;
            EXPECT_TRUE(row.avatarIcon->GetGameObject().ActiveSelf()) << "row " << i;
            if (row.IsPlayer()) {
                ++players;
                EXPECT_EQ(row.Place(), playerPlace);
            }
        }
        EXPECT_EQ(players, 1);
        ASSERT_NE(shown->PlayerRow(), nullptr);
        EXPECT_TRUE(shown->PlayerRow()->GetGameObject().ActiveInHierarchy());
    }
};

// How many league stars the level brings: none, as many as an opponent with stars (the lowest or
// the third), or more than the leader.
enum class Gain { None, TieWithLowest, TieWithThird, Past };

struct MoveCase {
    const char* name;
    Gain gain;
};

class LevelResultTest : public LeagueScreensTest, public ::testing::WithParamInterface<MoveCase> {};

TEST_P(LevelResultTest, TheTableShowsThePlayerBeforeAndAfterTheLevelsStars) {
    StartGame();
    League().TryStartLeagueFirst();
    const std::vector<LeaderboardDataItem> before = League().LeaderboardData();
    const int placeBefore = League().PlacePlayer();
    // A fresh table puts the player first among those with no stars.
    for (int i = 0; i < placeBefore - 1; ++i) ASSERT_GT(before[static_cast<std::size_t>(i)].Stars, 0);
    // Opponents with stars to tie with, from the top down.
    std::vector<int> scored;
    for (int i = 0; i < static_cast<int>(before.size()); ++i) {
        if (i != placeBefore - 1 && before[static_cast<std::size_t>(i)].Stars > 0)
            scored.push_back(before[static_cast<std::size_t>(i)].Stars);
    }
    ASSERT_GE(scored.size(), 3u);
    long stars = 0;
    switch (GetParam().gain) {
        case Gain::None:
            break;
        case Gain::TieWithLowest:
            stars = scored.back();
            break;
        case Gain::TieWithThird:
            stars = scored[2];
            break;
        case Gain::Past:
            stars = before.front().Stars + 1;
            break;
    }
    ASSERT_GE(stars, 0);
    WinLevelWithStars(stars);
    Show(Id::CompleteLevelLeaderboard);
    ASSERT_EQ(Top(), Id::CompleteLevelLeaderboard);
    EXPECT_EQ(Result()->PlaceBefore(), placeBefore);
    ExpectRowsAroundPlayer(placeBefore, before);

    Step(240);  // past the star flight and the move
    const int placeAfter = League().PlacePlayer();
    EXPECT_EQ(Result()->PlaceAfter(), placeAfter);
    EXPECT_EQ(League().GetPlayerData().Stars, stars);
    ExpectRowsAroundPlayer(placeAfter, League().LeaderboardData());
    const auto& after = League().LeaderboardData();
    switch (GetParam().gain) {
        case Gain::None:
            EXPECT_EQ(placeAfter, placeBefore);
            break;
        case Gain::Past:
            EXPECT_EQ(placeAfter, 1);
            break;
        default:
            // Equal stars keep the order they had: the player comes after everyone already there.
            ASSERT_GT(placeAfter, 1);
            EXPECT_EQ(after[static_cast<std::size_t>(placeAfter - 2)].Stars, stars);
            if (placeAfter < static_cast<int>(after.size())) {
                EXPECT_LT(after[static_cast<std::size_t>(placeAfter)].Stars, stars);
            }
    }
    // The moving row has come to rest at its place.
    EXPECT_EQ(Result()->table->PlayerRow()->Place(), placeAfter);
}

INSTANTIATE_TEST_SUITE_P(Gains, LevelResultTest,
                         ::testing::Values(MoveCase{"NoStarsKeepThePlace", Gain::None},
                                           MoveCase{"TieLowDown", Gain::TieWithLowest},
                                           MoveCase{"TieNearTheTop", Gain::TieWithThird},
                                           MoveCase{"PastTheLeader", Gain::Past}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// The level's three stars fly into the player's row over the table, one league star for each
// arrival; then the overlay closes, the table is ranked again and Continue appears.
TEST_F(LeagueScreensTest, TheLevelsStarsFlyIntoThePlayersRowOneLeagueStarEach) {
    StartGame();
    League().TryStartLeagueFirst();
    WinLevelWithStars(3);
    ASSERT_EQ(Flow().LastStars(), 3);
    Show(Id::CompleteLevelLeaderboard);
    for (int i = 0; i < 30 && Top() != Id::FlyStar; ++i) Step(1);
    ASSERT_EQ(Top(), Id::FlyStar);
    auto* flight = root->TopScreen()->GetGameObject().GetComponent<FlyStarScreen>();
    ASSERT_NE(flight, nullptr);
    auto* result = root->FindScreen(ToID(Id::CompleteLevelLeaderboard))
                       ->GetGameObject()
                       .GetComponent<CompleteLevelLeaderboardScreen>();
    const Text* rowStars = result->table->PlayerRow()->starsText;
    ASSERT_NE(rowStars, nullptr);
    std::vector<long> seen{League().GetPlayerData().Stars};
    std::vector<std::string> shown{rowStars->text};
    for (int i = 0; i < 300 && IsOpen(Id::FlyStar); ++i) {
        Step(1);
        const long stars = run->player->GetValue(CurrencyTypeReserved::StarReserved, -1).get_si();
        if (stars != seen.back()) seen.push_back(stars);
        if (rowStars->text != shown.back()) shown.push_back(rowStars->text);
    }
    EXPECT_EQ(seen, (std::vector<long>{0, 1, 2, 3}));                  // one at a time
    EXPECT_EQ(shown, (std::vector<std::string>{"0", "1", "2", "3"}));  // the row counts along
    EXPECT_EQ(Top(), Id::CompleteLevelLeaderboard);
    EXPECT_FALSE(FindByName(root->TopScreen()->GetGameObject(), "Continue")->ActiveInHierarchy());
    Step(60);
    EXPECT_EQ(League().GetPlayerData().Stars, 3);
    EXPECT_EQ(Result()->PlaceAfter(), League().PlacePlayer());
    EXPECT_TRUE(FindByName(root->TopScreen()->GetGameObject(), "Continue")->ActiveInHierarchy());
}

TEST_F(LeagueScreensTest, ContinuePaysTheLevelsCoinsAndGoesHome) {
    StartGame();
    League().TryStartLeagueFirst();
    WinLevelWithStars(1);
    const long coins = Coins();
    Show(Id::CompleteLevelLeaderboard);
    BaseScreen* result = root->FindScreen(ToID(Id::CompleteLevelLeaderboard));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->GetGameObject().Find("Window/ContinueHolder/Continue")->ActiveSelf(), false);
    Step(240);  // past the star flight
    Press("Continue");
    EXPECT_EQ(Top(), Id::SelectLevel);
    EXPECT_EQ(root->FindScreen(ToID(Id::CompleteLevelLeaderboard)), nullptr);
    EXPECT_EQ(Coins(), coins + Flow().PrepareAddGold());
}

TEST_F(LeagueScreensTest, FirstPlaceOpensThePromotionBeforeHome) {
    StartGame();
    WinLevelWithStars(100000);
    Show(Id::CompleteLevelLeaderboard);
    Step(240);
    EXPECT_EQ(League().PlacePlayer(), 1);
    Press("Continue");
    EXPECT_EQ(Top(), Id::CompleteLeagueFirst);
    Press("Claim");
    EXPECT_EQ(Top(), Id::SelectLevel);
    EXPECT_EQ(League().GetLeague(), League::Silver);
}

// --- the league tab -------------------------------------------------------------------------------

TEST_F(LeagueScreensTest, TheLeagueTabShowsTheLeagueItsTimeLeftAndTheTableAndMainSendsItAway) {
    StartGame();
    SelectLevelScreen& home = OpenHome();
    run->player->Add(mpz_class(2), CurrencyTypeReserved::StarReserved, -1);
    League().UpdatePlacePlayer();
    home.SelectButton(TypeMainButton::Leaderboard);
    Step(30);
    ASSERT_EQ(Top(), Id::Leaderboard);
    EXPECT_EQ(TextAt("Window/Ribbon/Title"), "Bronze league");
    EXPECT_EQ(TextAt("Window/Header/TimeLeft"),
              "Ends in " + CoreUtil::Get().FormatTime(League().LeftTimeOfLeague()));
    EXPECT_EQ(TextAt("Window/Header/Progress"), "2/" + std::to_string(League().GetLeagueData()->maxStars));
    ExpectRowsAroundPlayer(League().PlacePlayer(), League().LeaderboardData());
    // The home screen's tabs stay reachable below it.
    EXPECT_TRUE(root->FindScreen(ToID(Id::SelectLevel)) != nullptr);
    Press("Info");
    EXPECT_EQ(Top(), Id::LeagueInfo);
    Press("Ok");
    EXPECT_EQ(Top(), Id::Leaderboard);

    home.SelectButton(TypeMainButton::Main);
    Step(40);
    EXPECT_EQ(root->FindScreen(ToID(Id::Leaderboard)), nullptr);
    EXPECT_EQ(Top(), Id::SelectLevel);
}

TEST_F(LeagueScreensTest, AfterALossOfStarsTheTabShowsThePlayersRowDropping) {
    StartGame();
    SelectLevelScreen& home = OpenHome();
    // Up the table first, then stars taken as a left level takes them (the table not yet ranked).
    const int third = League().LeaderboardData()[2].Stars;
    run->player->Add(mpz_class(third + 1), CurrencyTypeReserved::StarReserved, -1);
    League().UpdatePlacePlayer();
    const int before = League().PlacePlayer();
    ASSERT_LE(before, 3);
    run->player->Decrement(mpz_class(third + 1), CurrencyTypeReserved::StarReserved, -1);
    home.ControlScreen().IsDecrementLeaderBoard = true;
    home.SelectButton(TypeMainButton::Leaderboard);
    Step(2);
    ASSERT_EQ(Top(), Id::Leaderboard);
    Step(80);
    EXPECT_FALSE(home.ControlScreen().IsDecrementLeaderBoard);
    EXPECT_GT(League().PlacePlayer(), before);
    ExpectRowsAroundPlayer(League().PlacePlayer(), League().LeaderboardData());
    EXPECT_EQ(ShownTable()->PlayerRow()->Place(), League().PlacePlayer());
}

// --- the period's results -------------------------------------------------------------------------

// An ads service with a rewarded advertisement always ready, completing at once.
class ReadyAds final : public IAds {
public:
    Event<>& OnChangeStatusReward() override { return changed; }
    Event<>& OnRewardNotAvailableState() override { return notAvailable; }
    Event<>& OnRewardRequestFailed() override { return requestFailed; }
    void ShowReward(Callback onComplete, Callback) override {
        if (onComplete) onComplete();
    }
    void ShowInterstitial(Callback onComplete, Callback) override {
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
};

TEST_F(LeagueScreensTest, TheLevelsCoinsAreDoubledByAWatchedAdAndTheButtonIsLeftOutWithoutOne) {
    StartGame();
    League().TryStartLeagueFirst();
    WinLevelWithStars(1);
    const long coins = Coins();
    const long levelCoins = Flow().PrepareAddGold();
    Show(Id::CompleteLevelLeaderboard);
    Step(240);  // past the star flight
    // No service here: no ad is ready, so there is no ad button.
    EXPECT_FALSE(root->TopScreen()->GetGameObject().Find("Window/ContinueHolder/Ads")->ActiveSelf());
    Press("Continue");
    EXPECT_EQ(Coins(), coins + levelCoins);

    static ReadyAds ads;  // outlives the player that holds it
    run->Entity<AdsEntity>().SetAdsManager(&ads);
    WinLevelWithStars(1);
    const long before = Coins();
    const long nextCoins = Flow().PrepareAddGold();
    Show(Id::CompleteLevelLeaderboard);
    Step(240);  // past the star flight
    EXPECT_EQ(TextAt("Window/Gains/Coins"), std::string("+").append(std::to_string(nextCoins)));
    const long starsBefore = League().GetPlayerData().Stars;
    Press("Ads");
    EXPECT_EQ(TextAt("Window/Gains/Coins"), std::string("+").append(std::to_string(2 * nextCoins)));
    EXPECT_FALSE(root->TopScreen()->GetGameObject().Find("Window/ContinueHolder/Ads")->ActiveSelf());
    // The level's star counts a second time: it flies into the row, which shows the new total.
    EXPECT_EQ(TextAt("Window/Gains/Stars"), "+2");
    EXPECT_EQ(League().GetPlayerData().Stars, starsBefore + 1);
    Step(120);
    EXPECT_EQ(Result()->table->PlayerRow()->Place(), League().PlacePlayer());
    Press("Continue");
    EXPECT_EQ(Top(), Id::SelectLevel);
    EXPECT_EQ(Coins(), before + 2 * nextCoins);
}

struct PeriodCase {
    const char* name;
    Id screen;
    bool withAd;       // the reward doubled first
    const char* next;  // the button that closes it
    enum class Pay { First, Second, Nothing } pay;
    League leagueAfter;
    bool starsCleared;
};

class PeriodResultTest : public LeagueScreensTest, public ::testing::WithParamInterface<PeriodCase> {};

TEST_P(PeriodResultTest, ClosingTheResultSettlesThePeriodAndStartsANewOne) {
    const PeriodCase c = GetParam();
    StartGame();
    static ReadyAds ads;  // outlives the player that holds it
    if (c.withAd) run->Entity<AdsEntity>().SetAdsManager(&ads);
    League().TryStartLeagueFirst();
    run->player->Add(mpz_class(7), CurrencyTypeReserved::StarReserved, -1);
    Step(600);  // some of the period gone
    ASSERT_LT(League().LeftTimeOfLeague(), League().DurationLeague());
    const long coins = Coins();
    const int factor = c.withAd ? 2 : 1;
    const long reward = c.pay == PeriodCase::Pay::First    ? League().GoldForFirstPlace()
                        : c.pay == PeriodCase::Pay::Second ? League().GoldForSecondPlace()
                                                           : 0;
    Show(c.screen);
    Step(30);
    ASSERT_EQ(Top(), c.screen);
    if (c.withAd) {
        Press("Ads");
        EXPECT_EQ(TextAt("Window/Reward/Amount"), std::to_string(reward * 2));
    } else if (reward > 0) {
        EXPECT_EQ(TextAt("Window/Reward/Amount"), std::to_string(reward));
    }
    EXPECT_EQ(Coins(), coins);  // nothing is paid before it closes
    Press(c.next);
    EXPECT_EQ(root->FindScreen(ToID(c.screen)), nullptr);
    EXPECT_EQ(Coins(), coins + factor * reward);
    EXPECT_EQ(League().GetLeague(), c.leagueAfter);
    EXPECT_EQ(run->player->GetValue(CurrencyTypeReserved::StarReserved, -1).get_si(), c.starsCleared ? 0 : 7);
    EXPECT_FALSE(League().Complete());
    EXPECT_GT(League().LeftTimeOfLeague(), League().DurationLeague() - 2);  // a whole new period
    ASSERT_EQ(static_cast<int>(League().LeaderboardData().size()), League().MaxPlayers());
    EXPECT_EQ(League().GetPlayerData().Stars, c.starsCleared ? 0 : 7);
}

INSTANTIATE_TEST_SUITE_P(
    Places, PeriodResultTest,
    ::testing::Values(PeriodCase{"FirstMovesUp", Id::CompleteLeagueFirst, false, "Claim",
                                 PeriodCase::Pay::First, League::Silver, true},
                      PeriodCase{"FirstDoubled", Id::CompleteLeagueFirst, true, "Claim",
                                 PeriodCase::Pay::First, League::Silver, true},
                      PeriodCase{"SecondStays", Id::CompleteLeagueSecond, false, "Claim",
                                 PeriodCase::Pay::Second, League::Bronze, true},
                      PeriodCase{"SecondDoubled", Id::CompleteLeagueSecond, true, "Claim",
                                 PeriodCase::Pay::Second, League::Bronze, true},
                      PeriodCase{"OtherPlacesKeepTheirStars", Id::CompleteLeagueLose, false, "Ok",
                                 PeriodCase::Pay::Nothing, League::Bronze, false},
                      PeriodCase{"ClosedByTheCross", Id::CompleteLeagueLose, false, "Close",
                                 PeriodCase::Pay::Nothing, League::Bronze, false}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
}  // namespace tt
