/*
 * Checks the league arithmetic against numbers worked by hand: a limit on games, an opponent's
 * wins and stars, the cap below the star ceiling, the icon and the ranking of a table. The
 * arithmetic tests make plain static calls, with no state between them. The ranking tests build
 * small tables and rank them, and Rank sorts the given rows in place and rewrites their places. A
 * later step in the same test therefore starts from the order that the earlier call left.
 */
#include "gamecore/model/leaderboard/LeagueMath.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

TEST(LeagueMath, MaxGamesIsTruncatedSinglePrecision) {
    struct Case {
        int maxStars, minStar, maxStar;
        float maxWinRate;
        int starsToLose;
        int expected;
    };
    const Case cases[] = {
        {60, 2, 4, 0.6f, 1, 42},    // 60 / 3 / (0.6 - 0.4 / 3) = 42.857
        {100, 1, 3, 0.5f, 1, 200},  // 100 / 2 / (0.5 - 0.5 / 2) = 200
        {60, 2, 4, 0.6f, 0, 33},    // no stars lost: 60 / 3 / 0.6 = 33.33
        {60, 2, 4, 0.2f, 1, -299},  // losses outweigh wins (-299.99 in floats): a broken configuration
        {60, 0, 0, 0.5f, 1, 0},     // avg 0: not finite
    };
    for (const Case& c : cases) {
        // The quotient is cut toward zero, not rounded: 42.857 gives 42, and -299.99 gives -299
        // rather than -300.
        EXPECT_EQ(LeagueMath::MaxGames(c.maxStars, c.minStar, c.maxStar, c.maxWinRate, c.starsToLose),
                  c.expected)
            << c.maxStars << " " << c.minStar << ".." << c.maxStar << " rate " << c.maxWinRate;
    }
}

TEST(LeagueMath, OpponentWinsRoundUpAndLossesCostStars) {
    struct Case {
        int games, ratePercent, starsPerWin, starsToLose;
        int wins, stars;
    };
    const Case cases[] = {
        {10, 55, 3, 1, 6, 14},  // ceil(5.5) = 6; 6*3 - 1*4
        {10, 50, 3, 1, 5, 10},  // exact, no rounding up
        {0, 70, 4, 1, 0, 0},
        {7, 10, 2, 3, 1, -16},  // ceil(0.7) = 1; 1*2 - 3*6: an opponent may be negative
    };
    for (const Case& c : cases) {
        const int wins = LeagueMath::Wins(c.games, c.ratePercent);
        EXPECT_EQ(wins, c.wins) << c.games << " games at " << c.ratePercent;
        // Losses are the games that were not won: 10 games with 6 wins leave 4 losses, so 18 - 4 =
        // 14 stars.
        EXPECT_EQ(LeagueMath::Stars(c.games, wins, c.starsPerWin, c.starsToLose), c.stars);
    }
}

TEST(LeagueMath, AnOpponentNeverHoldsTheCeiling) {
    EXPECT_EQ(LeagueMath::CapStars(59, 60, 0.99f), 59);  // below the ceiling: kept
    EXPECT_EQ(LeagueMath::CapStars(60, 60, 0.0f), 59);
    // At or above the ceiling the fraction picks the result: 0 gives 59, 0.5 gives 57 and 0.9999
    // gives 55. 75 stars land in the same band as 60.
    EXPECT_EQ(LeagueMath::CapStars(75, 60, 0.5f), 57);
    EXPECT_EQ(LeagueMath::CapStars(60, 60, 0.9999f), 55);
    EXPECT_EQ(LeagueMath::Icon(0.0f), 0);
    EXPECT_EQ(LeagueMath::Icon(0.9999f), 30);
}

std::vector<LeaderboardDataItem> Rows(std::initializer_list<std::pair<const char*, int>> nameStars) {
    std::vector<LeaderboardDataItem> rows;
    for (const auto& [name, stars] : nameStars) rows.emplace_back(name, 0, stars, 0);
    return rows;
}

std::vector<std::string> Names(const std::vector<LeaderboardDataItem>& rows) {
    std::vector<std::string> names;
    for (const auto& row : rows) names.push_back(row.Name);
    return names;
}

TEST(LeagueMath, AFreshTablePutsThePlayerFirstAmongTies) {
    auto rows = Rows({{"me", 10}, {"a", 10}, {"b", 12}, {"c", 10}, {"d", 3}});
    rows[0].Place = 1;  // the player's row; opponents are unranked (0)
    // The second argument is the place the player's row holds before the call, and the result is
    // its new place.
    EXPECT_EQ(LeagueMath::Rank(rows, 1), 2);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"b", "me", "a", "c", "d"}));
    for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].Place, static_cast<int>(i) + 1);
}

TEST(LeagueMath, ReRankingKeepsThePreviousOrderOfTies) {
    auto rows = Rows({{"b", 12}, {"me", 10}, {"a", 10}, {"c", 10}});
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i].Place = static_cast<int>(i) + 1;
    rows[1].Stars = 12;  // the player catches up with b: still behind b
    EXPECT_EQ(LeagueMath::Rank(rows, 2), 2);
    rows[1].Stars = 13;
    EXPECT_EQ(LeagueMath::Rank(rows, 2), 1);
    EXPECT_EQ(Names(rows), (std::vector<std::string>{"me", "b", "a", "c"}));
    // Row 0 is the player here because the last ranking moved "me" to the front.
    rows[0].Stars = 0;  // and drops to the bottom after everyone
    EXPECT_EQ(LeagueMath::Rank(rows, 1), 4);
}

}  // namespace
}  // namespace tt
