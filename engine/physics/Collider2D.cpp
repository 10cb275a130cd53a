/*
 * Keeps the list of enabled colliders, which Physics2D walks for its queries, and derives the
 * drawing order used to rank them.
 */
#include "engine/physics/Collider2D.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace tt {
namespace {
// A function-local static is built on first use, so it does not depend on the initialisation order
// of other globals.
std::vector<Collider2D*>& Registry() {
    static std::vector<Collider2D*> all;
    return all;
}
}  // namespace

RenderOrder Collider2D::Order() const {
    const SpriteRenderer* renderer = GetGameObject().GetComponent<SpriteRenderer>();
    if (!renderer) renderer = GetGameObject().GetComponentInChildren<SpriteRenderer>();
    if (renderer) return renderer->Order();
    RenderOrder order;
    order.depth = GetTransform().WorldZ();
    return order;
}

const std::vector<Collider2D*>& Collider2D::All() {
    return Registry();
}
void Collider2D::OnEnable() {
    Registry().push_back(this);
}
void Collider2D::OnDisable() {
    std::erase(Registry(), this);
}

}  // namespace tt
