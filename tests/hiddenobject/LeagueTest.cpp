/*
 * Checks the league leaderboard through a whole model run: the generated table, the player's
 * place, promotion, the timed period, saves and rewards. Tests change the shared data before
 * Start(), then fetch the board from the run with Board() and drive it with wins, stars or clock
 * seconds. Restart() takes the run by move and gives back another, so the board has to be fetched
 * again after it. Results are read from the board, its events, the wallet or the saved items.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "ModelTestSupport.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/util/TextResource.h"

namespace tt {
namespace {

constexpr EnumID Gold = CurrencyTypeReserved::GoldReserved;
constexpr EnumID Stars = CurrencyTypeReserved::StarReserved;

class LeagueTest : public test::ModelTest {
protected:
    // A period of 100 seconds can run out inside a test: 40 seconds leave 60, and 61 more end it.
    LeagueTest() { data.leaderboard->durationLeague = 100; }
    static LeaderBoardEntity& Board(test::ModelRun& run) { return run.Entity<LeaderBoardEntity>(); }
};

TEST_F(LeagueTest, AGeneratedTableKeepsEveryOpponentBelowTheCeiling) {
    const std::vector<std::string> nicks = TextResource::Lines("nicks");
    ASSERT_GE(nicks.size(), 200u);
    const std::set<std::string> known(nicks.begin(), nicks.end());
    auto run = Start();
    auto& league = Board(*run);
    // Many tables, so that opponents at and past the ceiling come up.
    for (int round = 0; round < 40; ++round) {
        // The first round starts the league, which also fills the first table; later rounds only
        // regenerate the table of the same league.
        if (round == 0) {
            league.TryStartLeagueFirst();
        } else {
            league.GenerateLeaderboard();
        }
        const LeagueData* rules = league.GetLeagueData();
        ASSERT_NE(rules, nullptr);
        const auto& rows = league.LeaderboardData();
        ASSERT_EQ(static_cast<int>(rows.size()), league.MaxPlayers());
        int players = 0;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // Places count from 1 in row order, so row 0 must hold place 1.
            EXPECT_EQ(rows[i].Place, static_cast<int>(i) + 1);
            if (i > 0) {
                EXPECT_GE(rows[i - 1].Stars, rows[i].Stars);
            }
            // The player's row is skipped because the ceiling, icon range and nick list hold for
            // opponents only. Matching on place as well as name means an opponent with the
            // player's name is still checked.
            if (rows[i].Name == run->player->NamePlayer() && rows[i].Place == league.PlacePlayer()) {
                ++players;
                continue;
            }
            EXPECT_LT(rows[i].Stars, rules->maxStars);
            EXPECT_GE(rows[i].IdIcon, 0);
            EXPECT_LE(rows[i].IdIcon, 30);
            EXPECT_TRUE(known.contains(rows[i].Name)) << rows[i].Name;
        }
        // Exactly one row may belong to the player; 0 would mean a table without the player.
        EXPECT_EQ(players, 1);
    }
}

TEST_F(LeagueTest, ThePlayerGoesFirstAmongEqualStarsAndClimbsWithStars) {
    auto run = Start();
    auto& league = Board(*run);
    league.TryStartLeagueFirst();
    // A copy, so the later update of the board cannot change the rows under test.
    const auto rows = league.LeaderboardData();
    const int place = league.PlacePlayer();
    // Nobody above the player has the player's 0 stars (ties keep the player first).
    for (int i = 0; i < place - 1; ++i) EXPECT_GT(rows[static_cast<std::size_t>(i)].Stars, 0);
    // The stars go to the player's wallet; the board is asked to take them over by
    // UpdatePlacePlayer() afterwards.
    run->player->Add(mpz_class(1000), Stars, -1);
    league.UpdatePlacePlayer();
    EXPECT_EQ(league.PlacePlayer(), 1);
    EXPECT_EQ(league.GetPlayerData().Stars, 1000);
    EXPECT_EQ(league.LeaderboardData().front().Name, run->player->NamePlayer());
}

TEST_F(LeagueTest, PromotionStopsAtDiamond) {
    auto run = Start();
    auto& league = Board(*run);
    league.TryStartLeagueFirst();
    EXPECT_EQ(league.GetLeague(), League::Bronze);
    league.TryStartLeagueFirst();  // only the first time
    EXPECT_EQ(league.GetLeague(), League::Bronze);
    // Five steps lead from Bronze exactly to Diamond. Reaching it does not yet count as completing
    // it; only the sixth promotion, which leaves the league unchanged, sets IsCompleteLast().
    for (int i = 0; i < 5; ++i) league.UpLeague();
    EXPECT_EQ(league.GetLeague(), League::Diamond);
    EXPECT_TRUE(league.IsMaxLeague());
    EXPECT_FALSE(league.IsCompleteLast());
    league.UpLeague();
    EXPECT_EQ(league.GetLeague(), League::Diamond);
    EXPECT_TRUE(league.IsCompleteLast());
    run = Restart(std::move(run));
    EXPECT_TRUE(Board(*run).IsCompleteLast());
}

TEST_F(LeagueTest, ALeagueWithoutATableKeepsThePreviousOne) {
    for (LeagueData& rules : data.leaderboard->leagues) {
        // A maximum of -1 is what leaves Silver without a table here.
        if (rules.league == League::Silver) rules.maxStars = -1;
    }
    auto run = Start();
    auto& league = Board(*run);
    league.TryStartLeagueFirst();
    const auto table = league.LeaderboardData();
    league.StartLeague(true);
    league.UpLeague();
    league.GenerateLeaderboard();
    // The whole table is compared, so an emptied or partly rewritten one fails too.
    EXPECT_EQ(league.LeaderboardData(), table);
}

TEST_F(LeagueTest, ThePeriodEndsOnTheGameClockAndTheResultWaitsAcrossRestarts) {
    auto run = Start();
    auto& league = Board(*run);
    std::vector<std::int64_t> left;
    int completed = 0;
    ConnectionSet connections;
    connections.Add(
        league.onTimeLeftLeague.Subscribe([&](std::int64_t seconds, float) { left.push_back(seconds); }));
    connections.Add(league.onCompleteLeague.Subscribe([&] { ++completed; }));
    // Started only after both subscriptions, so no event of the period can be missed.
    league.TryStartLeagueFirst();
    league.AddWin();
    EXPECT_EQ(league.CountWins(), 1);
    run->Seconds(40);
    EXPECT_EQ(league.LeftTimeOfLeague(), 60);
    EXPECT_EQ(left.back(), 60);
    // 40 + 61 is one second past the period of 100. The time left must stop at 0 instead of going
    // to -1, and completion must be announced once.
    run->Seconds(61);
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(league.Complete());
    EXPECT_EQ(league.LeftTimeOfLeague(), 0);

    run = Restart(std::move(run));
    EXPECT_TRUE(Board(*run).Complete());
    // The finished state lasts until a new period starts, which clears it together with the win
    // count.
    Board(*run).StartLeague(false);
    EXPECT_FALSE(Board(*run).Complete());
    EXPECT_EQ(Board(*run).CountWins(), 0);
}

TEST_F(LeagueTest, TheLeagueIsSavedByNameAndKeptThroughARestoreAndASave) {
    auto run = Start();
    Board(*run).TryStartLeagueFirst();
    // The limit of 6 steps ends the loop even if Silver never comes up; the assertion below then
    // reports it.
    for (int i = 0; i < 6 && Board(*run).GetLeague() != League::Silver; ++i) Board(*run).UpLeague();
    ASSERT_EQ(Board(*run).GetLeague(), League::Silver);
    run = Restart(std::move(run));
    EXPECT_EQ(Board(*run).GetLeague(), League::Silver);
    run->Quit();
    const std::string group = Board(*run).NameSaveGroup();
    for (const auto& saved : run->player->GetSaveWorker().Root()) {
        if (saved->NameGroup() != group) continue;
        // The item holds the league's name as text, so renaming the value changes the save format
        // and fails here.
        EXPECT_EQ(saved->GetItem("league", false)->Value(), "Silver");
    }
}

TEST_F(LeagueTest, APeriodThatEndedWhileAwayIsAnnouncedAtTheStart) {
    auto run = Start();
    Board(*run).TryStartLeagueFirst();
    int completed = 0;
    ConnectionSet connections;
    // 150 seconds away outlast the period of 100. The callback subscribes on the new player during
    // the restart, since a subscription made after Restart() returns would come too late for an
    // announcement at the start.
    run = Restart(std::move(run), 150, [&](GamePlayer& player) {
        connections.Add(
            player.GetOneEntity<LeaderBoardEntity>().onCompleteLeague.Subscribe([&] { ++completed; }));
    });
    EXPECT_EQ(completed, 1);
    EXPECT_TRUE(Board(*run).Complete());
}

TEST_F(LeagueTest, RewardsAreTheLeaguesCoinsTimesTheFactor) {
    auto run = Start();
    auto& league = Board(*run);
    league.TryStartLeagueFirst();
    const int reward = league.GoldForFirstPlace();
    // A reward of 0 would make the factor invisible in the sum below.
    ASSERT_GT(reward, 0);
    league.AddGoldForFirstPlace(2);
    league.AddGoldForSecondPlace(1);
    // With rewards of 50 and 30, for example, this expects 300 + 2 * 50 + 30 = 430.
    EXPECT_EQ(run->player->GetValue(Gold, -1), 300 + 2 * reward + league.GoldForSecondPlace());
}

TEST_F(LeagueTest, TheDefaultNameIsChosenOnceOnTheFirstStart) {
    const std::vector<std::string> names = TextResource::Lines("default_player_name");
    auto run = Start();
    const std::string name = run->player->NamePlayer();
    EXPECT_NE(std::find(names.begin(), names.end(), name), names.end()) << name;
    // A default name chosen again at the restart would overwrite this one.
    run->player->SetName("Ann");
    run = Restart(std::move(run));
    EXPECT_EQ(run->player->NamePlayer(), "Ann");
}

}  // namespace
}  // namespace tt
