/*
 * Moves outlines between an object's local space and the world, and measures them. A Pose scales
 * and rotates about the local origin and then shifts; the polygon functions treat the last point
 * as joined to the first.
 */
#include "tools/locgen/Geometry.h"

#include <algorithm>
#include <cmath>

namespace tt::locgen {

namespace {
constexpr float kDegrees = 3.14159265358979323846f / 180.0f;
}

Point Pose::Apply(Point local) const {
    const float c = std::cos(rotation * kDegrees), s = std::sin(rotation * kDegrees);
    return {position.x + scale * (c * local.x - s * local.y),
            position.y + scale * (s * local.x + c * local.y)};
}

// Undoes Apply in reverse order: shift, scale, then the opposite rotation. With position (1, 0),
// rotation 90 and scale 2, Apply takes (1, 0) to (1, 2) and this brings it back. The scale must
// not be zero.
Point Pose::Inverse(Point world) const {
    const float c = std::cos(rotation * kDegrees), s = std::sin(rotation * kDegrees);
    const float dx = (world.x - position.x) / scale, dy = (world.y - position.y) / scale;
    return {c * dx + s * dy, -s * dx + c * dy};
}

Polygon Transform(const Polygon& local, const Pose& pose) {
    Polygon out;
    out.reserve(local.size());
    for (const Point& p : local) out.push_back(pose.Apply(p));
    return out;
}

double Area(const Polygon& polygon) {
    double sum = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const Point& a = polygon[i];
        const Point& b = polygon[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    // The sum's sign depends on the winding direction, so it is dropped here.
    return std::abs(sum) / 2;
}

bool Contains(const Polygon& polygon, Point p) {
    bool inside = false;
    for (size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
        const Point& a = polygon[i];
        const Point& b = polygon[j];
        if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x)
            inside = !inside;
    }
    return inside;
}

Box BoundsOf(const Polygon& polygon) {
    // An empty polygon keeps this inverted box, which contains no point.
    Box b{1e30f, 1e30f, -1e30f, -1e30f};
    for (const Point& p : polygon) {
        b.x0 = std::min(b.x0, p.x), b.y0 = std::min(b.y0, p.y);
        b.x1 = std::max(b.x1, p.x), b.y1 = std::max(b.y1, p.y);
    }
    return b;
}

}  // namespace tt::locgen
