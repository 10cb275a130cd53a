#pragma once
// A polygon collider (concave allowed) in its object's local space, world units. With no points
// of its own it takes the outline of the sprite of the renderer on its object when it wakes, or
// that sprite's rectangle when the sprite has no outline.
#include <vector>

#include "engine/physics/Collider2D.h"
#include "engine/physics/Polygon.h"

namespace tt {

template <typename T>
class FieldTable;
class Sprite;

class PolygonCollider2D : public Collider2D {
public:
    static void Describe(FieldTable<PolygonCollider2D>& table);

    const std::vector<Vec2>& Points() const { return points_; }
    void SetPoints(std::vector<Vec2> points);
    // The sprite's outline (or rectangle) in local units.
    void SetFromSprite(const Sprite& sprite);
    Vec2 Offset() const { return offset_; }
    void SetOffset(Vec2 offset) { offset_ = offset; }
    // Local bounds of the points (offset included).
    Bounds2 LocalBounds() const;

    bool OverlapPoint(Vec2 world) const override;

protected:
    void Awake() override;

private:
    std::vector<Vec2> points_;
    Vec2 offset_{0, 0};
    Bounds2 bounds_{};
};

}  // namespace tt
