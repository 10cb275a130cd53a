/*
 * Tests world points against a polygon held in local space, with points set directly or taken from
 * a sprite.
 */
#include "engine/physics/PolygonCollider2D.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void PolygonCollider2D::Describe(FieldTable<PolygonCollider2D>& t) {
    t.Field("points", &PolygonCollider2D::SetPoints);
    t.Field("offset", &PolygonCollider2D::offset_);
    t.Field("sprite", &PolygonCollider2D::SetFromSprite);
}

void PolygonCollider2D::SetPoints(std::vector<Vec2> points) {
    // The bounds must follow every change of the points, since OverlapPoint rejects by them first.
    // They leave out the offset, so SetOffset needs no recalculation.
    points_ = std::move(points);
    bounds_ = polygon::BoundsOf(points_);
}

void PolygonCollider2D::SetFromSprite(const Sprite& sprite) {
    if (!sprite) return;
    const SpriteFrame& f = sprite.Frame();
    if (!f.outline.empty()) return SetPoints(f.OutlineLocal());
    const Vec2 size = f.SizeUnits();
    // The pivot sits at the local origin: size 2 x 1 with pivot (0.5, 0.5) spans (-1, -0.5) to (1,
    // 0.5).
    const float x0 = -f.pivot.x * size.x, y0 = -f.pivot.y * size.y;
    SetPoints({{x0, y0}, {x0 + size.x, y0}, {x0 + size.x, y0 + size.y}, {x0, y0 + size.y}});
}

Bounds2 PolygonCollider2D::LocalBounds() const {
    return {bounds_.min + offset_, bounds_.max + offset_};
}

void PolygonCollider2D::Awake() {
    // Points already set take precedence over the sprite.
    if (!points_.empty()) return;
    if (const auto* renderer = GetGameObject().GetComponent<SpriteRenderer>())
        SetFromSprite(renderer->GetSprite());
}

bool PolygonCollider2D::OverlapPoint(Vec2 world) const {
    if (points_.size() < 3) return false;
    const Affine2& m = GetTransform().WorldMatrix();
    // A zero scale, for example, flattens the shape and leaves no inverse to map the point with.
    if (m.Determinant() == 0) return false;
    const Vec2 local = m.Inverse().Apply(world) - offset_;
    if (!bounds_.Contains(local)) return false;
    return polygon::Contains(points_, local);
}

}  // namespace tt
