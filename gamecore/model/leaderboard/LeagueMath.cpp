/*
 * Computes opponents' games, wins, stars and icons from given draws, and ranks the finished table.
 * Only Rank changes its input.
 */
#include "gamecore/model/leaderboard/LeagueMath.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tt {

int LeagueMath::MaxGames(int maxStars, int minStarToWin, int maxStarToWin, float maxWinRate,
                         int starsToLose) {
    const float avg = static_cast<float>(maxStarToWin + minStarToWin) * 0.5f;
    // Expresses losses as a share of an average win. With 100 stars, 1 to 3 per win, rate 0.75 and
    // 1 lost, avg is 2, the share 0.125 and the result 50 / 0.625 = 80 games.
    const float lossShare = (1.0f - maxWinRate) / (avg / static_cast<float>(starsToLose));
    const float games = static_cast<float>(maxStars) / avg / (maxWinRate - lossShare);
    if (!std::isfinite(games)) return 0;
    if (games >= static_cast<float>(std::numeric_limits<int>::max())) return std::numeric_limits<int>::max();
    if (games <= static_cast<float>(std::numeric_limits<int>::min())) return std::numeric_limits<int>::min();
    return static_cast<int>(games);
}

int LeagueMath::Wins(int games, int ratePercent) {
    // Rounds up: 7 games at 45 percent are 3.15, so 4 wins.
    return static_cast<int>(std::ceil(static_cast<double>(games * ratePercent) / 100.0));
}

int LeagueMath::Stars(int games, int wins, int starsPerWin, int starsToLose) {
    return wins * starsPerWin - starsToLose * (games - wins);
}

int LeagueMath::CapStars(int stars, int maxStars, float value) {
    if (stars < maxStars) return stars;
    // A draw of 0.5 gives 3, so a maximum of 100 becomes 97. The min keeps a draw of exactly 1 at
    // 5.
    return maxStars - std::min(static_cast<int>(value * 5.0f + 1.0f), 5);
}

int LeagueMath::Icon(float value) {
    return std::min(static_cast<int>(value * 31.0f), 30);
}

int LeagueMath::Rank(std::vector<LeaderboardDataItem>& rows, int playerPlace) {
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const LeaderboardDataItem& a, const LeaderboardDataItem& b) { return a.Stars > b.Stars; });
    int newPlayerPlace = 0;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // The old place must be read before the next line overwrites it.
        if (newPlayerPlace == 0 && rows[i].Place == playerPlace) newPlayerPlace = static_cast<int>(i) + 1;
        rows[i].Place = static_cast<int>(i) + 1;
    }
    return newPlayerPlace;
}

}  // namespace tt
