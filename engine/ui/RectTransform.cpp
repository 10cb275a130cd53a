/*
 * Turns anchors, pivot, anchored position and size delta into a size and a local position. The
 * setters change these stored values and then call Refresh, which solves them against the parent's
 * rectangle, writes the local position and carries on into child rectangles when the size changed.
 * placed_ holds the last position accounted for, so a local position set from elsewhere shows up
 * as a difference and is folded into the anchored position.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"

#include <algorithm>
#include <typeinfo>

namespace tt {

RectTransform::RectTransform(GameObject& owner) : Transform(owner) {}

RectTransform* RectTransform::ParentRect() const {
    Transform* parent = Parent();
    if (parent == nullptr) return nullptr;
    // The common case without a full dynamic cast (it runs for every element in every layout pass).
    if (typeid(*parent) == typeid(RectTransform)) return static_cast<RectTransform*>(parent);
    return dynamic_cast<RectTransform*>(parent);
}

// With placed_ at 10, a local position of 25 and an anchored position of 4, the anchored position
// becomes 19. Setting placed_ to the new position makes a second call add nothing. The method is
// const, and its fields mutable, because getters call it too.
void RectTransform::AdoptOutsideMoves() const {
    const Vec2 now = LocalPosition();
    if (now != placed_) {
        anchoredPosition_ += now - placed_;
        placed_ = now;
    }
}

Vec2 RectTransform::AnchoredPosition() const {
    AdoptOutsideMoves();
    return anchoredPosition_;
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - sizeDelta_ * pivot_;
}
Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + sizeDelta_ * (Vec2{1, 1} - pivot_);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    anchorMin_ = v;
    Refresh();
}
void RectTransform::SetAnchorMax(Vec2 v) {
    anchorMax_ = v;
    Refresh();
}
void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}
void RectTransform::SetPivot(Vec2 v) {
    AdoptOutsideMoves();
    pivot_ = v;
    Refresh();
    // Children measure their anchors from this rectangle's pivot, so they must be placed again
    // even though the size is the same and Refresh would leave them out.
    RefreshChildren();
}
void RectTransform::SetAnchoredPosition(Vec2 v) {
    // Adopting first brings placed_ up to date; otherwise Refresh would add the outside move on
    // top of the new value.
    AdoptOutsideMoves();
    anchoredPosition_ = v;
    Refresh();
}
void RectTransform::SetSizeDelta(Vec2 v) {
    sizeDelta_ = v;
    Refresh();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 offset = v - OffsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += offset * (Vec2{1, 1} - pivot_);
    Refresh();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 offset = v - OffsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += offset * pivot_;
    Refresh();
}

void RectTransform::Stretch() {
    AdoptOutsideMoves();
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    anchoredPosition_ = {0, 0};
    sizeDelta_ = {0, 0};
    Refresh();
}

// The anchors already supply part of the size, so the delta holds the rest: a size of 300 in a
// 400-wide parent with anchors 0 to 1 gives -100. Without a parent the delta is the size itself.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const RectTransform* parent = ParentRect();
    const Vec2 parentSize = parent ? parent->Size() : Vec2{};
    if (axis == Axis::Horizontal) {
        sizeDelta_.x = size - parentSize.x * (anchorMax_.x - anchorMin_.x);
    } else {
        sizeDelta_.y = size - parentSize.y * (anchorMax_.y - anchorMin_.y);
    }
    Refresh();
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    AdoptOutsideMoves();
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    float& aMin = vertical ? anchorMin_.y : anchorMin_.x;
    float& aMax = vertical ? anchorMax_.y : anchorMax_.x;
    float& delta = vertical ? sizeDelta_.y : sizeDelta_.x;
    float& pos = vertical ? anchoredPosition_.y : anchoredPosition_.x;
    const float pivot = vertical ? pivot_.y : pivot_.x;
    aMin = aMax = anchor;
    delta = size;
    // The anchored position refers to the pivot, not the edge. For the right edge with inset 10,
    // size 100 and pivot 0.5 it is -10 - 50 = -60, which puts the right side at -10.
    pos = fromEnd ? -inset - size * (1.0f - pivot) : inset + size * pivot;
    Refresh();
}

Vec2 RectTransform::AnchorReference(Vec2& span) const {
    const RectTransform* parent = ParentRect();
    if (parent == nullptr) {
        span = {0, 0};
        return {0, 0};
    }
    // The parent's rectangle has its pivot at the origin, so these points are already in the space
    // of the local position.
    const Rect p = parent->GetRect();
    const Vec2 spanMin{p.x + p.w * anchorMin_.x, p.y + p.h * anchorMin_.y};
    const Vec2 spanMax{p.x + p.w * anchorMax_.x, p.y + p.h * anchorMax_.y};
    span = spanMax - spanMin;
    return spanMin + span * pivot_;
}

void RectTransform::Refresh() {
    // Outside moves must be adopted before placed_ is overwritten below, or they would be lost.
    AdoptOutsideMoves();
    Vec2 span;
    const Vec2 reference = AnchorReference(span);
    const Vec2 size = span + sizeDelta_;
    const Vec2 position = reference + anchoredPosition_;
    const bool resized = size != size_;
    size_ = size;
    placed_ = position;
    if (position != LocalPosition()) SetLocalPosition(position);
    // Children read this rectangle's size, so they follow after size_ is set. A move alone needs
    // no pass over them, as their local positions are relative to this pivot.
    if (resized) RefreshChildren();
}

void RectTransform::RefreshChildren() {
    const GameObject& owner = GetGameObject();
    for (std::size_t i = 0; i < owner.ChildCount(); ++i)
        if (auto* child = dynamic_cast<RectTransform*>(&owner.Child(i)->GetTransform())) child->Refresh();
}

std::array<Vec2, 4> RectTransform::WorldCorners() const {
    const Rect r = GetRect();
    const Affine2& m = WorldMatrix();
    return {m.Apply({r.x, r.y}), m.Apply({r.x, r.YMax()}), m.Apply({r.XMax(), r.YMax()}),
            m.Apply({r.XMax(), r.y})};
}

Rect RectTransform::WorldRect() const {
    const auto c = WorldCorners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    // Rotation can make any corner the outermost one, so all four are compared.
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::ContainsWorldPoint(Vec2 world) const {
    const Affine2& m = WorldMatrix();
    // Such a matrix has no inverse, so the test stops before asking for one.
    if (m.Determinant() == 0.0f) return false;  // scaled to nothing
    const Vec2 local = m.Inverse().Apply(world);
    const Rect r = GetRect();
    // Closed on every side: a point on the edge of a button still presses it.
    return local.x >= r.x && local.x <= r.XMax() && local.y >= r.y && local.y <= r.YMax();
}

void RectTransform::CopyFrom(const Transform& other) {
    Transform::CopyFrom(other);
    if (const auto* rect = dynamic_cast<const RectTransform*>(&other)) {
        anchorMin_ = rect->anchorMin_;
        anchorMax_ = rect->anchorMax_;
        pivot_ = rect->pivot_;
        // Read through the getter so that a pending outside move of the source is included.
        anchoredPosition_ = rect->AnchoredPosition();
        sizeDelta_ = rect->sizeDelta_;
        size_ = rect->size_;
        placed_ = LocalPosition();
    } else {
        // A plain transform becomes a rectangle whose pivot stays where the object was.
        placed_ = LocalPosition();
        // Default anchors stay at the parent's centre here, and the old local position becomes the
        // offset from them.
        anchoredPosition_ = placed_;
    }
}

void RectTransform::OnParentChanged() {
    // Moved keeping its place on screen: the local position changed, so the anchored position is
    // solved for it in the new parent. Otherwise the anchored values stay and the rectangle takes
    // its place in the new parent.
    if (LocalPosition() != placed_) {
        Vec2 span;
        anchoredPosition_ = LocalPosition() - AnchorReference(span);
    }
    // Marks the position as accounted for, so that Refresh does not add the same difference again.
    placed_ = LocalPosition();
    Refresh();
}

}  // namespace tt
