#pragma once
// A generated location before it is written as a template: bounds, background, scenery, hidden
// objects (with nesting and walking paths) and goals. The check reads templates back into this.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/locgen/Geometry.h"

namespace tt::locgen {

struct WayPointPlan {
    Point position;               // world
    bool isMoveOneFrame = false;  // jump there at once
    std::vector<int> next;        // successors (indices in the same path); none: back to the start
};

struct HiddenObjectPlan {
    std::string name;    // kind name, e.g. "red-apple"
    std::string sprite;  // "atlases/kitchen.json#red-apple"
    int idObject = 0;
    Pose pose;         // world
    int order = 0;     // drawing order within the location's layer (higher is in front)
    Polygon collider;  // local units (the sprite's outline)
    int parent = -1;   // index of the object this one is nested in, or -1
    bool walking = false;
    float speed = 0;                 // world units per second
    std::vector<WayPointPlan> path;  // path[0] is the start point
};

struct SceneryPlan {
    std::string name;
    std::string sprite;
    Pose pose;
    int order = 0;
};

// A start-booster point: a marker that the win streak turns into a free magnet or extra time.
struct StartPointPlan {
    Pose pose;         // world
    int order = 0;     // drawn above every object
    Polygon collider;  // local units
    std::string spriteMagnet, spriteTimer;
};

// Clouds drifting over an outdoor sky: their looks and the band of sky they cross, in fractions of
// the bounds' height from the top (the painted sky above the far layer).
struct CloudsPlan {
    std::vector<std::string> sprites;
    float bandTop = 0, bandBottom = 0;
    int order = 0;  // above the background, behind the scenery
    float scale = 1;
};

struct GoalPlan {
    int idObject = 0;
    int count = 0;
    bool operator==(const GoalPlan&) const = default;
};

struct LocationPlan {
    std::string name;  // file stem, e.g. "level_001"
    std::string theme;
    std::uint64_t seed = 0;
    float difficulty = 0;
    float width = 0, height = 0;  // bounds, centred on the location's origin
    std::string background;       // sprite address
    float backgroundScaleX = 1, backgroundScaleY = 1;
    float minZoom = 4, maxZoom = 10;
    std::vector<SceneryPlan> scenery;
    // In hierarchy order: a nested object follows the object it is nested in, so that an object's
    // index is its spawn id.
    std::vector<HiddenObjectPlan> objects;
    std::vector<GoalPlan> goals;
    std::vector<StartPointPlan> startPoints;
    CloudsPlan clouds;  // no sprites: a location without a sky

    Box Bounds() const { return {-width / 2, -height / 2, width / 2, height / 2}; }
};

}  // namespace tt::locgen
