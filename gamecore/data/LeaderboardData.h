#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/ILeaderboardData.h"

namespace tt {

// Packaged league rules (assets/data/leaderboard.json).
class LeaderboardData final : public DefaultEntityData, public ILeaderboardData {
public:
    TT_LEADERBOARD_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
    std::int32_t countShowingPlaces = 0;  // carried for the designers; the game does not read it
};

template <typename V>
void VisitFields(V& v, LeaderboardData& r) {
    VisitFields(v, static_cast<DefaultEntityData&>(r));
    TT_LEADERBOARD_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
    v("countShowingPlaces", r.countShowingPlaces);
}

}  // namespace tt
