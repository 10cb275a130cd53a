#pragma once
// Plane geometry for placing objects: points, poses, polygons in world units (y up).
#include <vector>

namespace tt::locgen {

struct Point {
    float x = 0, y = 0;
    bool operator==(const Point&) const = default;
};

// Where an object stands: world position, rotation in degrees (counter-clockwise), uniform scale.
struct Pose {
    Point position;
    float rotation = 0;
    float scale = 1;

    Point Apply(Point local) const;    // local -> world
    Point Inverse(Point world) const;  // world -> local
};

using Polygon = std::vector<Point>;

Polygon Transform(const Polygon& local, const Pose& pose);
double Area(const Polygon& polygon);             // absolute
bool Contains(const Polygon& polygon, Point p);  // even-odd

struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool Contains(Point p) const { return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1; }
};
Box BoundsOf(const Polygon& polygon);

}  // namespace tt::locgen
