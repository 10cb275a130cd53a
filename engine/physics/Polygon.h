#pragma once
// Pure 2D polygon geometry for point queries. Polygons are closed (the last point joins the first),
// may be concave and are given in either winding.
#include <span>
#include <vector>

#include "engine/core/Math.h"

namespace tt {

struct Bounds2 {
    Vec2 min{0, 0};
    Vec2 max{0, 0};
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
    bool Empty() const { return max.x < min.x || max.y < min.y; }
};

namespace polygon {

// Even-odd rule: a point is inside when a ray from it crosses the outline an odd number of times.
// Points exactly on an edge count as inside, so two colliders sharing an edge both answer a tap there.
bool Contains(std::span<const Vec2> points, Vec2 p);

// The axis-aligned bounds; an empty polygon gives empty bounds (max < min).
Bounds2 BoundsOf(std::span<const Vec2> points);

// Signed area (positive for counter-clockwise in y-up space).
float SignedArea(std::span<const Vec2> points);

}  // namespace polygon
}  // namespace tt
