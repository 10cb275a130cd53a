#pragma once
// The arithmetic of the generated league table, kept free of state so it can be checked exactly.
#include <vector>

#include "gamecore/model/leaderboard/LeaderboardDataItem.h"

namespace tt {

class LeagueMath {
public:
    // How many games an opponent may have played so that its expected stars stay near maxStars,
    // in single precision and truncated. Not finite (a broken configuration) gives 0.
    static int MaxGames(int maxStars, int minStarToWin, int maxStarToWin, float maxWinRate, int starsToLose);
    // ceil(games * ratePercent / 100).
    static int Wins(int games, int ratePercent);
    static int Stars(int games, int wins, int starsPerWin, int starsToLose);
    // An opponent reaching the ceiling is put 1 to 5 stars below it; `value` is a draw in [0, 1).
    static int CapStars(int stars, int maxStars, float value);
    // icon index 0..30 from a draw in [0, 1).
    static int Icon(float value);
    // Orders the rows by stars, highest first, keeping the order of ties, numbers the places 1..n and
    // returns the new place of the row whose old place was playerPlace (0 when none had it).
    static int Rank(std::vector<LeaderboardDataItem>& rows, int playerPlace);
};

}  // namespace tt
