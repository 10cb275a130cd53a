// The league screens on the real game scene, templates and player: which rows of the table they
// show around the player (before and after a won level's stars move the player), and where their
// buttons lead. The in-level screen is a plain stand-in here.
#include <SDL2/SDL.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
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
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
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
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/util/ads/IAds.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/HudComponents.h"
#include "hiddenobject/ui/league/CompleteLevelLeaderboardScreen.h"
#include "hiddenobject/ui/league/LeaderBoardItem.h"
#include "hiddenobject/ui/league/LeaderBoardScroll.h"
#include "hiddenobject/ui/league/LeaderboardPlayer.h"
#include "hiddenobject/ui/league/LeaderboardScreen.h"
#include "hiddenobject/ui/league/LeagueComponents.h"
#include "hiddenobject/ui/league/LeagueHeader.h"
#include "hiddenobject/ui/league/LeagueRowMove.h"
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

// --- the list's rules -----------------------------------------------------------------------------

// The rows of the new table shown at places 1..8 (-1: the moving row) while the player's row moves.
struct RowsCase {
    const char* name;
    LeagueRowMove move;
    int moving;
    std::vector<int> rows;
};

class LeagueRowsTest : public ::testing::TestWithParam<RowsCase> {};

TEST_P(LeagueRowsTest, PassedRowsShowTheirNewPlaceTheOthersTheirOldOne) {
    const RowsCase c = GetParam();
    std::vector<int> rows;
    for (int place = 1; place <= 8; ++place) rows.push_back(c.move.RowAt(place, c.moving));
    EXPECT_EQ(rows, c.rows);
}

INSTANTIATE_TEST_SUITE_P(Moves, LeagueRowsTest,
                         ::testing::Values(RowsCase{"AtRest", {5, 5}, 5, {0, 1, 2, 3, -1, 5, 6, 7}},
                                           RowsCase{"ClimbStarts", {6, 2}, 6, {0, 2, 3, 4, 5, -1, 6, 7}},
                                           RowsCase{"ClimbHalfway", {6, 2}, 4, {0, 2, 3, -1, 4, 5, 6, 7}},
                                           RowsCase{"ClimbEnds", {6, 2}, 2, {0, -1, 2, 3, 4, 5, 6, 7}},
                                           RowsCase{"DropStarts", {2, 6}, 2, {0, -1, 1, 2, 3, 4, 6, 7}},
                                           RowsCase{"DropHalfway", {2, 6}, 4, {0, 1, 2, -1, 3, 4, 6, 7}},
                                           RowsCase{"DropEnds", {2, 6}, 6, {0, 1, 2, 3, 4, -1, 6, 7}},
                                           RowsCase{"ToTheTop", {8, 1}, 8, {1, 2, 3, 4, 5, 6, 7, -1}}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// In a league of the largest size, every move at every point of its way shows each opponent once
// and the moving row in one slot.
TEST(LeagueRowsTest, EveryMoveShowsEachRowOnceAtEveryStep) {
    constexpr int kRows = 30;
    for (int from = 1; from <= kRows; ++from) {
        for (int to = 1; to <= kRows; ++to) {
            const LeagueRowMove move{from, to};
            for (int moving = std::min(from, to); moving <= std::max(from, to); ++moving) {
                std::vector<int> rows;
                for (int place = 1; place <= kRows; ++place) {
                    const int row = move.RowAt(place, moving);
                    if (row >= 0) rows.push_back(row);
                }
                std::sort(rows.begin(), rows.end());
                std::vector<int> opponents;
                for (int row = 0; row < kRows; ++row) {
                    if (row != to - 1) opponents.push_back(row);
                }
                ASSERT_EQ(rows, opponents) << "from " << from << " to " << to << " at " << moving;
            }
        }
    }
}

struct WayCase {
    LeagueRowMove move;
    float slot;  // where the moving row is, in slots from the top
    int place;
};

class LeagueWayTest : public ::testing::TestWithParam<WayCase> {};

TEST_P(LeagueWayTest, TheMovingRowShowsThePlaceItsMiddleIsOver) {
    const WayCase c = GetParam();
    EXPECT_EQ(c.move.PlaceOver(c.slot), c.place);
}

INSTANTIATE_TEST_SUITE_P(Slots, LeagueWayTest,
                         ::testing::Values(WayCase{{6, 2}, 5, 6}, WayCase{{6, 2}, 4.6f, 6},
                                           WayCase{{6, 2}, 4.48f, 5}, WayCase{{6, 2}, 3, 4},
                                           WayCase{{6, 2}, 1, 2}, WayCase{{2, 6}, 3, 4},
                                           WayCase{{30, 1}, 0, 1},
                                           WayCase{{6, 2}, 0.4f, 2},    // past its end it shows its end
                                           WayCase{{6, 2}, 6.2f, 6}));  // and before its start its start

TEST(LeagueRowMoveTest, FartherMovesTakeLongerWithinLimits) {
    EXPECT_FLOAT_EQ((LeagueRowMove{3, 2}.Duration()), 0.6f);
    EXPECT_FLOAT_EQ((LeagueRowMove{12, 2}.Duration()), 0.9f);
    EXPECT_FLOAT_EQ((LeagueRowMove{30, 1}.Duration()), 1.6f);
    EXPECT_FLOAT_EQ((LeagueRowMove{1, 30}.Duration()), 1.6f);
}

// The list opens two rows above the player (a 20-row table with the player 19th from row 16, 17th
// from row 14); the list itself stops at its end.
TEST(LeagueRowMoveTest, TheListOpensTwoRowsAboveThePlayer) {
    EXPECT_EQ(LeagueRowMove::FirstRow(19), 16);
    EXPECT_EQ(LeagueRowMove::FirstRow(17), 14);
    EXPECT_EQ(LeagueRowMove::FirstRow(3), 0);
    EXPECT_EQ(LeagueRowMove::FirstRow(1), 0);
    EXPECT_EQ(LeagueRowMove::FirstRow(0), 0);
}

struct ViewCase {
    const char* name;
    float offset, rowStart, view, maxOffset;
    float kept;
};

class LeagueKeepInViewTest : public ::testing::TestWithParam<ViewCase> {};

// Rows of 86 with one row step (96) to spare above and below.
TEST_P(LeagueKeepInViewTest, TheListScrollsOnlyAsFarAsTheRowNeeds) {
    const ViewCase c = GetParam();
    EXPECT_FLOAT_EQ(LeagueRowMove::KeepInView(c.offset, c.rowStart, 86, 96, c.view, c.maxOffset), c.kept);
}

INSTANTIATE_TEST_SUITE_P(Offsets, LeagueKeepInViewTest,
                         ::testing::Values(ViewCase{"InViewStays", 300, 480, 672, 2200, 300},
                                           ViewCase{"BelowScrollsDown", 0, 960, 672, 2200, 470},
                                           ViewCase{"AboveScrollsUp", 1000, 960, 672, 2200, 864},
                                           ViewCase{"TheTopRowStopsAtTheStart", 200, 0, 672, 2200, 0},
                                           ViewCase{"TheLastRowStopsAtTheEnd", 0, 2800, 672, 2200, 2200},
                                           ViewCase{"ATooShortViewShowsTheRowsTop", 0, 500, 100, 2200, 404},
                                           ViewCase{"AllInViewNeverScrolls", 0, 400, 672, 0, 0}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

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
        CurrencyController::Instance().ClearValue(CurrencyTypeReserved::StarTempReserved);
        run->player->Add(mpz_class(stars), CurrencyTypeReserved::StarTempReserved, -1);
    }
    void Show(Id id) { GameSceneTest::Show(id, 3); }
    LeaderBoardEntity& League() { return run->Entity<LeaderBoardEntity>(); }
    // The level result, also under the promotion.
    CompleteLevelLeaderboardScreen* Result() {
        BaseScreen* result = root->FindScreen(ToID(Id::CompleteLevelLeaderboard));
        return result ? result->GetGameObject().GetComponent<CompleteLevelLeaderboardScreen>() : nullptr;
    }
    LeaderBoardScroll* ShownTable() {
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
    // Frames until the level result shows Continue (the stars flown, the row at rest) or, at first
    // place, the promotion opens.
    void UntilSettled() {
        BaseScreen* result = root->FindScreen(ToID(Id::CompleteLevelLeaderboard));
        ASSERT_NE(result, nullptr);
        const GameObject* next = FindByName(result->GetGameObject(), "Continue");
        ASSERT_NE(next, nullptr);
        const auto settled = [&] { return next->ActiveInHierarchy() || Top() == Id::CompleteLeagueFirst; };
        for (int i = 0; i < 900 && !settled(); ++i) Step(1);
        ASSERT_TRUE(settled()) << "Continue never appeared";
    }
    // The table's view on screen, in world units.
    Rect ViewRect() {
        LeaderBoardScroll* shown = ShownTable();
        return shown ? shown->GetGameObject().GetComponent<ScrollRect>()->ViewRect().WorldRect() : Rect{};
    }
    bool IsInView(const LeaderBoardItem& row) {
        const Rect view = ViewRect();
        const Rect r = static_cast<const RectTransform&>(row.GetGameObject().GetTransform()).WorldRect();
        const float spare = r.h * 0.06f;  // the moving row is lifted a little
        return r.y >= view.y - spare && r.y + r.h <= view.y + view.h + spare;
    }

    // The rows in the list agree with the model's table: each row shows the place of its slot and
    // the row of the table at that place, the player's row at the model's place and in view.
    void ExpectRowsAroundPlayer(int playerPlace, const std::vector<LeaderboardDataItem>& table) {
        LeaderBoardScroll* shown = ShownTable();
        ASSERT_NE(shown, nullptr);
        const auto& cells = shown->GetGameObject().GetComponent<RecyclingList>()->Cells();
        ASSERT_FALSE(cells.empty());
        int players = 0;
        for (const auto& [index, item] : cells) {
            const LeaderBoardItem& row = *item->GetComponent<LeaderBoardItem>();
            const LeaderboardDataItem& expected = table[static_cast<std::size_t>(index)];
            EXPECT_EQ(row.Place(), index + 1) << "row " << index;
            EXPECT_EQ(row.Name(), expected.Name) << "row " << index;
            // Each row shows the profile avatar of its icon number (the player's own avatar).
            const Sprite* avatar = PlayerAvatar::AvatarSprite(data, *assets, expected.IdIcon);
            ASSERT_TRUE(avatar && row.avatarIcon && row.avatarIcon->sprite) << "row " << index;
            EXPECT_EQ(&row.avatarIcon->sprite.Frame(), &avatar->Frame()) << "row " << index;
            EXPECT_TRUE(row.avatarIcon->GetGameObject().ActiveSelf()) << "row " << index;
            if (row.IsPlayer()) {
                ++players;
                EXPECT_EQ(row.Place(), playerPlace);
            }
        }
        EXPECT_EQ(players, 1);
        ASSERT_NE(shown->PlayerRow(), nullptr);
        EXPECT_TRUE(shown->PlayerRow()->GetGameObject().ActiveInHierarchy());
        EXPECT_TRUE(IsInView(*shown->PlayerRow()));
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

    UntilSettled();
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

// While the player's row moves to its new place every place on screen is shown by one row only,
// and Continue appears once nothing moves any more.
struct SettleCase {
    const char* name;
    int placesUp;  // how far the level's stars lift the player; 0: past the leader
};

class LevelResultSettleTest : public LeagueScreensTest, public ::testing::WithParamInterface<SettleCase> {};

TEST_P(LevelResultSettleTest, PlacesStayUniqueWhileTheRowMovesAndContinueWaitsForTheEnd) {
    StartGame();
    League().TryStartLeagueFirst();
    const std::vector<LeaderboardDataItem> before = League().LeaderboardData();
    const int placeBefore = League().PlacePlayer();
    const int up = GetParam().placesUp;
    ASSERT_GT(placeBefore, up + 1);
    // Equal stars rank the player after the opponent it ties with.
    const long stars =
        up == 0 ? before.front().Stars + 1 : before[static_cast<std::size_t>(placeBefore - up - 2)].Stars;
    WinLevelWithStars(stars);
    Show(Id::CompleteLevelLeaderboard);
    GameObject& screen = root->FindScreen(ToID(Id::CompleteLevelLeaderboard))->GetGameObject();
    const GameObject* next = FindByName(screen, "Continue");
    ASSERT_NE(next, nullptr);
    const auto shownRows = [&screen] { return screen.GetComponentsInChildren<LeaderBoardItem>(); };
    LeaderBoardScroll* table = Result()->table;
    int frame = 0;
    for (; frame < 900 && !next->ActiveInHierarchy(); ++frame) {
        // At first place the promotion comes first; the next league's table follows.
        if (Top() == Id::CompleteLeagueFirst) Press("Claim", 1);
        Step(1);
        // The list keeps the moving row in view.
        ASSERT_TRUE(IsInView(*table->PlayerRow())) << "frame " << frame;
        std::vector<int> places;
        for (const LeaderBoardItem* row : shownRows()) places.push_back(row->Place());
        std::sort(places.begin(), places.end());
        ASSERT_TRUE(std::adjacent_find(places.begin(), places.end()) == places.end())
            << "frame " << frame << ": place " << *std::adjacent_find(places.begin(), places.end())
            << " shown twice";
    }
    ASSERT_TRUE(next->ActiveInHierarchy());
    EXPECT_EQ(League().PlacePlayer(), table->PlayerRow()->Place());
    // Nothing moves once Continue is there.
    std::vector<std::pair<int, Vec2>> settled;
    for (const LeaderBoardItem* row : shownRows())
        settled.emplace_back(row->Place(), row->GetGameObject().GetTransform().WorldPosition());
    Step(30);
    std::vector<std::pair<int, Vec2>> later;
    for (const LeaderBoardItem* row : shownRows())
        later.emplace_back(row->Place(), row->GetGameObject().GetTransform().WorldPosition());
    ASSERT_EQ(settled.size(), later.size());
    for (std::size_t i = 0; i < settled.size(); ++i) {
        EXPECT_EQ(settled[i].first, later[i].first) << "row " << i;
        EXPECT_NEAR(settled[i].second.y, later[i].second.y, 0.01f) << "row " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(Moves, LevelResultSettleTest,
                         ::testing::Values(SettleCase{"AFewPlacesUp", 3}, SettleCase{"PastTheLeader", 0}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// While the result runs the finger cannot move the table (the routine keeps the player's row in
// view and would pull it back); once Continue is there it can.
TEST_F(LeagueScreensTest, TheTableIgnoresTheFingerUntilTheResultHasSettled) {
    StartGame();
    League().TryStartLeagueFirst();
    const std::vector<LeaderboardDataItem> before = League().LeaderboardData();
    const int placeBefore = League().PlacePlayer();
    ASSERT_GT(placeBefore, 5);
    WinLevelWithStars(before[static_cast<std::size_t>(placeBefore - 5)].Stars);
    Show(Id::CompleteLevelLeaderboard);
    GameObject& screen = root->FindScreen(ToID(Id::CompleteLevelLeaderboard))->GetGameObject();
    const GameObject* next = FindByName(screen, "Continue");
    ASSERT_NE(next, nullptr);
    RectTransform* content = Result()->table->GetGameObject().GetComponent<ScrollRect>()->content;
    const Rect view = ViewRect();
    const auto at = [&](float share) {
        return Vec2{view.x + view.w / 2, kScreenHeight - (view.y + view.h * share)};
    };
    // Finger strokes up the table over and over: each would show rows further down (the content
    // rises), while the row climbing to a better place only ever needs rows further up.
    const auto stroke = [&](int frames) {
        EventSystem::Current()->PointerDown(0, at(0.3f));
        for (int i = 1; i <= frames; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(frames);
            const float y = content->AnchoredPosition().y;
            EventSystem::Current()->PointerMove(0, at(0.3f + 0.4f * k));
            Step(1);
            EXPECT_LE(content->AnchoredPosition().y, y + 0.5f) << "the finger moved the table";
        }
        EventSystem::Current()->PointerUp(0, at(0.7f));
    };
    for (int i = 0; i < 60 && !next->ActiveInHierarchy(); ++i) stroke(15);
    ASSERT_TRUE(next->ActiveInHierarchy());
    // Settled, the same stroke scrolls the table.
    const float settled = content->AnchoredPosition().y;
    EventSystem::Current()->PointerDown(0, at(0.3f));
    for (int i = 1; i <= 15; ++i) {
        EventSystem::Current()->PointerMove(0, at(0.3f + 0.4f * static_cast<float>(i) / 15.0f));
        Step(1);
    }
    EXPECT_GT(content->AnchoredPosition().y, settled + 10) << "the table does not follow the finger";
    EventSystem::Current()->PointerUp(0, at(0.7f));
}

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
    UntilSettled();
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
    UntilSettled();
    Press("Continue");
    EXPECT_EQ(Top(), Id::SelectLevel);
    EXPECT_EQ(root->FindScreen(ToID(Id::CompleteLevelLeaderboard)), nullptr);
    EXPECT_EQ(Coins(), coins + Flow().PrepareAddGold());
}

// First place opens the promotion as soon as the row is at rest; when it closes the level result
// lists the next league's table, and only then offers Continue.
TEST_F(LeagueScreensTest, FirstPlaceOpensThePromotionThenTheNextLeaguesTable) {
    StartGame();
    WinLevelWithStars(100000);
    Show(Id::CompleteLevelLeaderboard);
    UntilSettled();
    ASSERT_EQ(Top(), Id::CompleteLeagueFirst);
    EXPECT_EQ(League().PlacePlayer(), 1);
    BaseScreen* result = root->FindScreen(ToID(Id::CompleteLevelLeaderboard));
    ASSERT_NE(result, nullptr);
    EXPECT_FALSE(FindByName(result->GetGameObject(), "Continue")->ActiveInHierarchy());
    Step(30);  // the promotion has opened
    Press("Claim");
    EXPECT_EQ(League().GetLeague(), League::Silver);
    ASSERT_EQ(Top(), Id::CompleteLevelLeaderboard);
    UntilSettled();
    EXPECT_EQ(TextAt("Window/Ribbon/Title"), "Silver league");
    ExpectRowsAroundPlayer(League().PlacePlayer(), League().LeaderboardData());
    Press("Continue");
    EXPECT_EQ(Top(), Id::SelectLevel);
}

// A level given up past the league's opening ends on the league's level result: it takes the
// level's league stars, a heart and the win streak, the player's row drops to its new place, and
// then Restart plays the level again (or asks for hearts when none is left, the result staying
// under that popup) and Continue goes home without a second heart taken nor the lost-heart popup.
struct LostCase {
    const char* name;
    int hearts;          // before the level is given up
    const char* button;  // pressed once the row has come to rest
    Id next;
};

class LostLevelTest : public LeagueScreensTest, public ::testing::WithParamInterface<LostCase> {};

TEST_P(LostLevelTest, TheLostLevelsStarsHeartAndStreakAreTakenAndTheRowDrops) {
    const LostCase c = GetParam();
    StartGame();
    Flow().RunCurrentLevel();
    Flow().CompleteLevel();
    League().TryStartLeagueFirst();
    ASSERT_GT(Flow().CountWinStreakGame(), 0);
    // Up the table first, so that the lost stars move the row down.
    const int third = League().LeaderboardData()[2].Stars;
    const long stars = third + 1;
    run->player->Add(mpz_class(stars), CurrencyTypeReserved::StarReserved, -1);
    League().UpdatePlacePlayer();
    const int placeBefore = League().PlacePlayer();
    while (Flow().CountHearts() > c.hearts) Flow().RemoveHeart();
    Flow().RunCurrentLevel();
    Show(Id::MainGame);
    Show(Id::GameOver);
    Press("Close");
    ASSERT_EQ(Top(), Id::CompleteLevelLeaderboard);
    EXPECT_FALSE(Result()->IsWon());
    const int lost = League().MinusStarForLose();
    EXPECT_EQ(TextAt("Window/Gains/Stars"), fmt::format("-{}", lost));
    EXPECT_FALSE(Has("Coins"));
    UntilSettled();
    EXPECT_EQ(League().GetPlayerData().Stars, stars - lost);
    EXPECT_EQ(Flow().CountHearts(), c.hearts - 1);
    EXPECT_EQ(Flow().CountWinStreakGame(), 0);
    EXPECT_GT(League().PlacePlayer(), placeBefore);
    ExpectRowsAroundPlayer(League().PlacePlayer(), League().LeaderboardData());
    EXPECT_TRUE(Has("Restart"));
    EXPECT_FALSE(Has("Ads"));
    const long coins = Coins();
    Press(c.button);
    EXPECT_TRUE(IsOpen(c.next));
    EXPECT_EQ(IsOpen(Id::CompleteLevelLeaderboard), c.next == Id::BuyHeart);
    EXPECT_EQ(Coins(), coins);  // a lost level pays nothing
    Step(120);
    EXPECT_EQ(Flow().CountHearts(), c.hearts - 1);
    // The result told of the lost heart: home does not tell of it again.
    EXPECT_FALSE(IsOpen(Id::LoseHeart));
}

INSTANTIATE_TEST_SUITE_P(Choices, LostLevelTest,
                         ::testing::Values(LostCase{"RestartPlaysTheLevelAgain", 4, "Restart", Id::MainGame},
                                           LostCase{"RestartWithoutHeartsAsksForThem", 1, "Restart",
                                                    Id::BuyHeart},
                                           LostCase{"ContinueGoesHome", 4, "Continue", Id::SelectLevel}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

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
    EXPECT_EQ(TextAt("Window/Header/Bronze/TimeLeft"),
              "Ends in " + CoreUtil::Instance().FormatTime(League().LeftTimeOfLeague()));
    EXPECT_EQ(TextAt("Window/Header/Bronze/Progress"),
              "2/" + std::to_string(League().GetLeagueData()->maxStars));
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

// The header's bar for a share of the league's ceiling.
struct BarCase {
    float progress;
    float width;
};

class LeagueHeaderBarTest : public ::testing::TestWithParam<BarCase> {};

TEST_P(LeagueHeaderBarTest, TheBarSpansItsShareOfTheFullWidth) {
    EXPECT_FLOAT_EQ(LeagueHeader::BarWidth(120, GetParam().progress), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(Shares, LeagueHeaderBarTest,
                         ::testing::Values(BarCase{0, 0}, BarCase{0.25f, 30}, BarCase{1, 120},
                                           BarCase{1.5f, 120}, BarCase{-0.5f, 0}));

// The tab's header: the current league's own, with the time left, the stars against the ceiling
// and its bar, and the end of the period once it has come.
struct HeaderCase {
    const char* name;
    int starsBelowCeiling;  // negative: past it
    std::int64_t secondsLeft;
    bool isOver;
};

class LeagueTabHeaderTest : public LeagueScreensTest, public ::testing::WithParamInterface<HeaderCase> {};

TEST_P(LeagueTabHeaderTest, TheHeaderShowsTheTimeLeftTheStarsAndTheEnd) {
    const HeaderCase& c = GetParam();
    StartGame();
    SelectLevelScreen& home = OpenHome();
    const int ceiling = League().GetLeagueData()->maxStars;
    ASSERT_GT(ceiling, 1);
    const int stars = ceiling - c.starsBelowCeiling;
    if (stars > 0) run->player->Add(mpz_class(stars), CurrencyTypeReserved::StarReserved, -1);
    home.SelectButton(TypeMainButton::Leaderboard);
    Step(30);
    ASSERT_EQ(Top(), Id::Leaderboard);
    LeaderboardPlayer* header = root->TopScreen()->GetGameObject().GetComponent<LeaderboardScreen>()->header;
    ASSERT_NE(header, nullptr);
    LeagueHeader* shown = header->UseHeader();
    ASSERT_NE(shown, nullptr);
    const auto league = static_cast<std::size_t>(League().GetLeague()) - 1;
    for (std::size_t i = 0; i < header->headers.size(); ++i)
        EXPECT_EQ(header->headers[i]->GetGameObject().ActiveInHierarchy(), i == league) << "header " << i;
    EXPECT_EQ(shown, header->headers[league]);
    EXPECT_EQ(shown->progressText->GetText(), fmt::format("{}/{}", stars, ceiling));
    const float full = shown->MaxSizeProgress().x;
    ASSERT_GT(full, 0);
    const float share = static_cast<float>(stars) / static_cast<float>(ceiling);
    EXPECT_NEAR(shown->progressStars->SizeDelta().x, LeagueHeader::BarWidth(full, share), 0.01f);

    header->TickTime(c.secondsLeft, 0);
    EXPECT_EQ(shown->timeLeftText->GetGameObject().GetComponent<Text>()->GetText(),
              "Ends in " + CoreUtil::Instance().FormatTime(c.secondsLeft));
    if (c.isOver) header->CompleteLeague();
    EXPECT_EQ(shown->stateTimeNorm->ActiveSelf(), !c.isOver);
    EXPECT_EQ(shown->stateTimeComplete->ActiveSelf(), c.isOver);

    // A star more: the text at once, the bar over a moment.
    header->UpdateProgressStar(CurrencyTypeReserved::StarReserved, mpz_class(stars + 1));
    EXPECT_EQ(shown->progressText->GetText(), fmt::format("{}/{}", stars + 1, ceiling));
    Step(30);
    const float more = static_cast<float>(stars + 1) / static_cast<float>(ceiling);
    EXPECT_NEAR(shown->progressStars->SizeDelta().x, LeagueHeader::BarWidth(full, more), 0.01f);
}

INSTANTIATE_TEST_SUITE_P(States, LeagueTabHeaderTest,
                         ::testing::Values(HeaderCase{"AtTheCeilingDaysLeft", 0, 3 * 86400 + 5 * 3600, false},
                                           HeaderCase{"PastTheCeilingMinutesLeft", -3, 125, false},
                                           HeaderCase{"JustBelowTheCeilingOver", 1, 0, true}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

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
    for (int i = 0; i < 300 && (i < 2 || ShownTable()->IsMoving()); ++i) Step(1);
    EXPECT_FALSE(ShownTable()->IsMoving());
    EXPECT_FALSE(home.ControlScreen().IsDecrementLeaderBoard);
    EXPECT_GT(League().PlacePlayer(), before);
    ExpectRowsAroundPlayer(League().PlacePlayer(), League().LeaderboardData());
    EXPECT_EQ(ShownTable()->PlayerRow()->Place(), League().PlacePlayer());
}

// The league of the largest size scrolled through by finger: drags and flings move the list, only
// the rows in view (and one more at each end) exist, reused as they scroll, and every row shows the
// table's row of its place. The player's dedicated row comes back into the list at its place.
TEST_F(LeagueScreensTest, TheWholeLeagueScrollsThroughAScreenfulOfReusedRows) {
    StartGame();
    SelectLevelScreen& home = OpenHome();
    home.SelectButton(TypeMainButton::Leaderboard);
    Step(30);
    ASSERT_EQ(Top(), Id::Leaderboard);
    const auto& table = League().LeaderboardData();
    ASSERT_EQ(static_cast<int>(table.size()), League().MaxPlayers());
    LeaderBoardScroll* list = ShownTable();
    ASSERT_NE(list, nullptr);
    auto* scroll = list->GetGameObject().GetComponent<ScrollRect>();
    const RecyclingList& rows = *list->GetGameObject().GetComponent<RecyclingList>();
    const auto& cells = rows.Cells();
    const Rect view = ViewRect();
    // The most rows the view shows at once (a part of the first and of the last), whatever its height.
    const int fitting =
        static_cast<int>(std::ceil((view.h + rows.itemSize) / (rows.itemSize + rows.spacing)));

    std::vector<bool> seen(table.size(), false);
    const auto expectRows = [&](const std::string& when) {
        ASSERT_LE(static_cast<int>(cells.size()), fitting + 2) << when;
        for (const auto& [index, item] : cells) {
            const LeaderBoardItem& row = *item->GetComponent<LeaderBoardItem>();
            ASSERT_EQ(row.Place(), index + 1) << when;
            ASSERT_EQ(row.Name(), table[static_cast<std::size_t>(index)].Name) << when;
            ASSERT_EQ(row.IsPlayer(), index + 1 == League().PlacePlayer()) << when;
            seen[static_cast<std::size_t>(index)] = true;
        }
    };
    // A finger from one height of the table to another over `frames` frames, in screen pixels.
    const auto drag = [&](float fromShare, float toShare, int frames) {
        const float x = view.x + view.w / 2;
        const auto at = [&](float share) { return Vec2{x, kScreenHeight - (view.y + view.h * share)}; };
        EventSystem::Current()->PointerDown(0, at(fromShare));
        for (int i = 1; i <= frames; ++i) {
            const float k = static_cast<float>(i) / static_cast<float>(frames);
            EventSystem::Current()->PointerMove(0, at(fromShare + (toShare - fromShare) * k));
            Step(1);
            expectRows("while dragging");
        }
        EventSystem::Current()->PointerUp(0, at(toShare));
    };

    expectRows("at the start");
    // Slow drags up (the content follows the finger) to the end of the table.
    for (int i = 0; i < 12 && !seen.back(); ++i) {
        drag(0.2f, 0.8f, 20);
        Step(30);
        expectRows("after a drag");
    }
    EXPECT_TRUE(seen.back()) << "the last place never came into view";
    // A fling down: released while fast, the list goes on moving by itself.
    drag(0.7f, 0.1f, 3);
    const float released = scroll->content->AnchoredPosition().y;
    Step(2);
    EXPECT_LT(scroll->content->AnchoredPosition().y, released - 1) << "no fling";
    for (int i = 0; i < 200; ++i) {
        Step(1);
        expectRows("during the fling");
    }
    for (int i = 0; i < 12 && !seen.front(); ++i) {
        drag(0.8f, 0.2f, 5);
        Step(40);
        expectRows("after a fling");
    }
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](bool s) { return s; })) << "a place was never shown";
    EXPECT_LE(list->CreatedRows(), fitting + 2);
    // Back to the player's place: its own row is in the list again, in view.
    (void)list->ScrollToPlayer();
    Step(30);
    ExpectRowsAroundPlayer(League().PlacePlayer(), table);
}

// A new name or avatar chosen in the profile shows at once in the player's row of the open tab.
TEST_F(LeagueScreensTest, ThePlayersRowFollowsANewNameAndAvatar) {
    StartGame();
    SelectLevelScreen& home = OpenHome();
    home.SelectButton(TypeMainButton::Leaderboard);
    Step(30);
    ASSERT_EQ(Top(), Id::Leaderboard);
    run->player->SetName("Sharp Owl");
    run->player->SetIdIcon(5);
    Step(1);
    const LeaderBoardItem* row = ShownTable()->PlayerRow();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Name(), "Sharp Owl");
    EXPECT_EQ(row->Place(), League().PlacePlayer());
    const Sprite* avatar = PlayerAvatar::AvatarSprite(data, *assets, 5);
    ASSERT_TRUE(avatar && row->avatarIcon && row->avatarIcon->sprite);
    EXPECT_EQ(&row->avatarIcon->sprite.Frame(), &avatar->Frame());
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
    UntilSettled();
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
    UntilSettled();
    EXPECT_EQ(TextAt("Window/Gains/Coins"), std::string("+").append(std::to_string(nextCoins)));
    const long starsBefore = League().GetPlayerData().Stars;
    Press("Ads");
    EXPECT_EQ(TextAt("Window/Gains/Coins"), std::string("+").append(std::to_string(2 * nextCoins)));
    EXPECT_FALSE(root->TopScreen()->GetGameObject().Find("Window/ContinueHolder/Ads")->ActiveSelf());
    // The level's star counts a second time: it flies into the row, which shows the new total.
    EXPECT_EQ(TextAt("Window/Gains/Stars"), "+2");
    EXPECT_EQ(League().GetPlayerData().Stars, starsBefore + 1);
    UntilSettled();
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
