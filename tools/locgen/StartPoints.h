#pragma once
// Start-booster points: six markers (three pairs, as many as the longest win streak brings) drawn
// above every object of a location, in the part of the opening view that the level's panels leave
// free, so that the points the streak turns on can be seen and tapped at once.
#include <string>

#include "tools/locgen/LocationPlan.h"
#include "tools/locgen/SpriteBook.h"

namespace tt::locgen {

inline constexpr int kStartPoints = 6;
inline constexpr const char* kStartPointMagnet = "atlases/ui.json#booster_magnet";
inline constexpr const char* kStartPointTimer = "atlases/ui.json#booster_time";

// What the camera shows when the level opens: the location's centre at its largest zoom on a
// 720x1280 screen.
Box DefaultView(const LocationPlan& plan);
// The part of the opening view between the goals panel at the top and the slot row at the bottom.
Box StartPointArea(const LocationPlan& plan);

// Adds the points to a generated location (in a fixed pattern: the location's random draws stay
// as they were).
void PlaceStartPoints(LocationPlan& plan);

// A location from the level where start boosters begin holds kStartPoints points, each inside the
// free part of the opening view, above every object, with both looks and a real collider; one
// before it holds none. Throws CheckFault naming the level and the point.
void CheckStartPoints(const LocationPlan& plan, SpriteBook& sprites, bool expected, const std::string& label);

}  // namespace tt::locgen
