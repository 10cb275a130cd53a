/*
 * Tests points against polygon outlines and computes bounds and areas.
 */
#include "engine/physics/Polygon.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tt::polygon {
namespace {

// The cross product is near zero when p lies on the line through a and b; its tolerance grows with
// the edge length. The range check then rejects points on that line beyond the ends.
bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    const float cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
    const float length = std::abs(b.x - a.x) + std::abs(b.y - a.y);
    if (std::abs(cross) > 1e-5f * std::max(length, 1.0f)) return false;
    return p.x >= std::min(a.x, b.x) - 1e-6f && p.x <= std::max(a.x, b.x) + 1e-6f &&
           p.y >= std::min(a.y, b.y) - 1e-6f && p.y <= std::max(a.y, b.y) + 1e-6f;
}

}  // namespace

bool Contains(std::span<const Vec2> points, Vec2 p) {
    if (points.size() < 3) return false;
    bool inside = false;
    // j trails i by one and starts at the last point, which includes the closing edge.
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
        const Vec2 a = points[i];
        const Vec2 b = points[j];
        if (OnSegment(a, b, p)) return true;
        // Half-open rule on y so a vertex shared by two edges is counted once.
        if ((a.y > p.y) != (b.y > p.y)) {
            // Where the edge meets the horizontal line through p; the ys differ here, so the
            // divisor is not zero. For (1, 1) in a square from (0, 0) to (2, 2), only the right
            // edge (x = 2) lies beyond p, so one toggle gives inside.
            const float x = a.x + (p.y - a.y) * (b.x - a.x) / (b.y - a.y);
            if (p.x < x) inside = !inside;
        }
    }
    return inside;
}

Bounds2 BoundsOf(std::span<const Vec2> points) {
    // Starting inverted lets the first point set all four limits.
    constexpr float inf = std::numeric_limits<float>::infinity();
    Bounds2 bounds{{inf, inf}, {-inf, -inf}};
    for (const Vec2& p : points) {
        bounds.min.x = std::min(bounds.min.x, p.x);
        bounds.min.y = std::min(bounds.min.y, p.y);
        bounds.max.x = std::max(bounds.max.x, p.x);
        bounds.max.y = std::max(bounds.max.y, p.y);
    }
    return bounds;
}

float SignedArea(std::span<const Vec2> points) {
    float twice = 0;
    for (std::size_t i = 0, j = points.size() - 1; i < points.size(); j = i++)
        twice += points[j].x * points[i].y - points[i].x * points[j].y;
    return twice / 2;
}

}  // namespace tt::polygon
