#pragma once
// Point queries over the enabled colliders of active objects.
#include <span>

#include "engine/core/Math.h"

namespace tt {

class Collider2D;

class Physics2D {
public:
    // Fills `results` with the colliders under the world point, front-most first (sorting layer,
    // order in layer, depth, as drawn), and returns how many it wrote: at most results.size(), the
    // front-most ones when more overlap.
    static int OverlapPointAll(Vec2 world, std::span<Collider2D*> results);
    // The front-most collider under the point, or null.
    static Collider2D* OverlapPoint(Vec2 world);
};

}  // namespace tt
