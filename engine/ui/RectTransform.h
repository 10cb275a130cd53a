#pragma once
// The transform of an interface element: a rectangle placed against its parent's rectangle.
//   anchors (min, max): fractions of the parent's rectangle the corners are tied to;
//   pivot: the point of the own rectangle (fractions) that position, rotation and scale refer to;
//   anchored position: the pivot relative to the anchor point (the pivot's spot between the anchors);
//   size delta: the size beyond the span of the anchors;
//   offset min / max: the lower-left and upper-right corners relative to the anchor corners.
// Units are canvas units, y up. The transform's local position follows from these (the pivot in the
// parent's space, relative to the parent's pivot); setting the local position directly moves the
// anchored position along, so moves and tweens of the plain transform work too.
#include "engine/core/Transform.h"

#include <array>

namespace tt {

class RectTransform : public Transform {
public:
    enum class Axis { Horizontal, Vertical };
    enum class Edge { Left, Right, Top, Bottom };

    explicit RectTransform(GameObject& owner);

    Vec2 AnchorMin() const { return anchorMin_; }
    Vec2 AnchorMax() const { return anchorMax_; }
    Vec2 Pivot() const { return pivot_; }
    Vec2 AnchoredPosition() const;
    Vec2 SizeDelta() const { return sizeDelta_; }
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;

    void SetAnchorMin(Vec2 v);
    void SetAnchorMax(Vec2 v);
    void SetAnchors(Vec2 min, Vec2 max);
    void SetPivot(Vec2 v);
    void SetAnchoredPosition(Vec2 v);
    void SetSizeDelta(Vec2 v);
    void SetOffsetMin(Vec2 v);
    void SetOffsetMax(Vec2 v);
    // Stretches over the whole parent (anchors 0..1, no offsets).
    void Stretch();
    // Sets the size on one axis, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Ties the rectangle to one edge of the parent, `inset` in from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The size in canvas units.
    Vec2 Size() const { return size_; }
    // The rectangle in its own space (the pivot at the origin).
    Rect GetRect() const { return {-size_.x * pivot_.x, -size_.y * pivot_.y, size_.x, size_.y}; }
    // Corners in world space: bottom-left, top-left, top-right, bottom-right.
    std::array<Vec2, 4> WorldCorners() const;
    // The axis-aligned bounds of the world corners.
    Rect WorldRect() const;
    bool ContainsWorldPoint(Vec2 world) const;

    // The parent's RectTransform, or null (a canvas root).
    RectTransform* ParentRect() const;
    // Recomputes size and local position from the parent; children follow when the size or pivot
    // changed. Called by the setters and by the canvas each frame.
    void Refresh();

    void CopyFrom(const Transform& other) override;
    void OnParentChanged() override;

private:
    void AdoptOutsideMoves() const;
    // Where the pivot sits with a zero anchored position, and the span of the anchors.
    Vec2 AnchorReference(Vec2& span) const;
    void RefreshChildren();

    Vec2 anchorMin_{0.5f, 0.5f};
    Vec2 anchorMax_{0.5f, 0.5f};
    Vec2 pivot_{0.5f, 0.5f};
    mutable Vec2 anchoredPosition_;
    Vec2 sizeDelta_{100.0f, 100.0f};
    Vec2 size_{100.0f, 100.0f};
    mutable Vec2 placed_;  // the local position this transform last wrote
};

}  // namespace tt
