#pragma once
#include <cstdint>

#include "gamecore/data/League.h"

namespace tt {

// The rules of one league.
struct LeagueData {
    League league = League::none;
    std::int32_t maxStars = 0;  // star ceiling of generated opponents; -1: this league has no table
    std::int32_t reward = 0;    // coins for first place

    friend bool operator==(const LeagueData&, const LeagueData&) = default;
};

template <typename V>
void VisitFields(V& v, LeagueData& r) {
    v("league", r.league);
    v("maxStars", r.maxStars);
    v("reward", r.reward);
}

}  // namespace tt
