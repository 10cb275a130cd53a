#pragma once
// Validates a location: sprites exist, colliders are real and inside the bounds, every kind's count
// is a multiple of three, every goal can be met, walkers have paths and movement records, and no
// object is hidden behind the others.
#include <set>
#include <stdexcept>
#include <string>

#include "tools/locgen/LocationPlan.h"
#include "tools/locgen/SpriteBook.h"

namespace tt::locgen {

// The first fault found, with the place named ("level 12: object \"cat_31\": ...").
class CheckFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The least share of an object's outline that must stay uncovered by objects drawn above it.
inline constexpr float kLeastVisibleShare = 0.25f;

struct LocationSummary {
    int objects = 0, goals = 0, goalObjects = 0, walkers = 0, nested = 0, kinds = 0;
    float leastVisible = 1;  // the smallest uncovered share of any still object
};

// `label` names the location in faults ("level 12"); `movingIds` are the object ids that have a
// movement record. Throws CheckFault on the first fault.
LocationSummary CheckLocation(const LocationPlan& plan, SpriteBook& sprites, const std::set<int>& movingIds,
                              const std::string& label);

// Uncovered share of each object's outline, drawing objects in their order (walkers excluded: they move).
std::vector<float> VisibleShares(const LocationPlan& plan);

}  // namespace tt::locgen
