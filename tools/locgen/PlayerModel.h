#pragma once
// A careful player in a location: which object they look for next (the goals and the slot row
// decide), how long each search takes (hiddenobject/data/PlayerPace.h) and what that adds up to.
#include <map>
#include <string>
#include <vector>

#include "tools/bake-art/Catalogue.h"
#include "tools/locgen/LocationPlan.h"

namespace tt::locgen {

// On-screen scale of the location at its default (widest) zoom on the reference phone.
float DefaultViewPixelsPerUnit(const LocationPlan& plan);
// Share of the location outside the default view on the reference phone.
float OutOfViewShare(const LocationPlan& plan);
// An object's size on screen at the default zoom, in points: the square root of its outline's
// bounding box area.
float TapPoints(const LocationPlan& plan, const HiddenObjectPlan& object);

struct EffortEstimate {
    float seconds = 0;                // from the level's start to its last goal, careful pace
    std::vector<float> findSeconds;   // each find in turn
    float smallestGoalPoints = 1e9f;  // the smallest goal object on screen
    int smallestGoalObject = -1;      // its index in the plan
};

// The kinds' look-alike groups by object id (empty when a kind has none).
std::map<int, std::string> FamiliesById(const art::Catalogue& catalogue);

// Plays the location as a careful player would: keeps at most two triples open in the slot row,
// otherwise takes any wanted object, the most plentiful kind first, its easiest copy first.
EffortEstimate EstimateEffort(const LocationPlan& plan, const std::map<int, std::string>& families);

}  // namespace tt::locgen
