/*
 * Answers point queries by testing every listed collider and sorting the hits by drawing order.
 */
#include "engine/physics/Physics2D.h"

#include <algorithm>
#include <vector>

#include "engine/physics/Collider2D.h"

namespace tt {

int Physics2D::OverlapPointAll(Vec2 world, std::span<Collider2D*> results) {
    struct Hit {
        Collider2D* collider;
        RenderOrder order;
    };
    // The order is looked up once per hit, not in each comparison of the sort.
    std::vector<Hit> hits;
    for (Collider2D* collider : Collider2D::All())
        if (collider->OverlapPoint(world)) hits.push_back({collider, collider->Order()});
    // Stable, so colliders with equal order stay in the order they were enabled.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const Hit& a, const Hit& b) { return a.order.InFrontOf(b.order); });
    const std::size_t count = std::min(hits.size(), results.size());
    for (std::size_t i = 0; i < count; ++i) results[i] = hits[i].collider;
    return static_cast<int>(count);
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
    Collider2D* result[1] = {nullptr};
    return OverlapPointAll(world, result) > 0 ? result[0] : nullptr;
}

}  // namespace tt
