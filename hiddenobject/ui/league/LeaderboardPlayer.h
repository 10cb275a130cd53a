#pragma once
// The header above a league's table: of the headers, one per league from Bronze, the current
// league's is shown (`lastHeader` when none is given for it) and kept up with the period's clock,
// its end and the player's league stars.
#include <cstdint>
#include <vector>

#include <gmpxx.h>

#include "engine/core/Component.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class GamePlayer;
class LeaderBoardEntity;
class LeagueHeader;

class LeaderboardPlayer : public Component {
public:
    static void Describe(FieldTable<LeaderboardPlayer>& table);
    void Construct(GamePlayer* player);

    std::vector<LeagueHeader*> headers;
    LeagueHeader* lastHeader = nullptr;

    // Shows the current league's header filled in (again when the league has changed).
    void ShowLeague();
    void TickTime(std::int64_t timeLeft, float progress);
    void CompleteLeague();
    void UpdateProgressStar(EnumID currency, const mpz_class& value);
    LeagueHeader* UseHeader() const { return useHeader_; }

protected:
    void Awake() override;

private:
    LeaderBoardEntity* leaderboard_ = nullptr;
    LeagueHeader* useHeader_ = nullptr;
    int maxStars_ = 0;
};

}  // namespace tt
