/*
 * Turns drags, wheel steps and leftover speed into positions for the content. The pointer handlers
 * move it directly, while Step, run from LateUpdate, springs it back or lets it glide when no drag
 * is active, measures its speed during a drag, and raises onValueChanged. Both rely on
 * CalculateOffset, which compares ContentBounds with ViewBounds to tell how far an edge has come
 * inside the view. Moves go through SetContentPosition, which holds the axis that may not scroll.
 * OnDrag works from the start points stored by OnBeginDrag, so it ignores drags that did not begin
 * there.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace tt {
namespace {
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float Of(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}
}  // namespace

void ScrollRect::Awake() {
    GetGameObject().UseTransform<RectTransform>();
}

void ScrollRect::OnDisable() {
    // A drag cut off here does not resume on enabling; it takes a new OnBeginDrag.
    dragging_ = false;
    velocity_ = {0, 0};
}

RectTransform& ScrollRect::ViewRect() const {
    return viewport ? *viewport : GetGameObject().UseTransform<RectTransform>();
}

Rect ScrollRect::ViewBounds() const {
    return ViewRect().GetRect();
}

Rect ScrollRect::ContentBounds() {
    if (content == nullptr) return {};
    const RectTransform& view = ViewRect();
    Rect bounds;
    // The shortcut holds only for a direct, unrotated child of the view, where scale and shift
    // alone map its rectangle into the view's space.
    if (content->ParentRect() == &view && content->LocalRotation() == 0) {
        // The usual case, without the rounding of a round trip through world space.
        const Rect r = content->GetRect();
        const Vec2 s = content->LocalScale(), p = content->LocalPosition();
        bounds = {p.x + r.x * s.x, p.y + r.y * s.y, r.w * s.x, r.h * s.y};
    } else {
        // The extremes start inverted so that the first corner replaces them. The result is the
        // upright box around the content, even when it is rotated.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vec2& corner : content->WorldCorners()) {
            const Vec2 q = view.InverseTransformPoint(corner);
            x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
        }
        bounds = {x0, y0, x1 - x0, y1 - y0};
    }
    // Content smaller than the view behaves as if it filled it, growing away from its pivot.
    const Rect v = ViewBounds();
    const Vec2 pivot = content->Pivot();
    // The pivot decides which edge stays put. Content 40 high in a view of 100 with pivot y = 1
    // has its bottom lowered by 60 and its top unchanged, so it rests at the top.
    if (bounds.w < v.w) {
        const float excess = v.w - bounds.w;
        bounds.x -= excess * pivot.x;
        bounds.w = v.w;
    }
    if (bounds.h < v.h) {
        const float excess = v.h - bounds.h;
        bounds.y -= excess * pivot.y;
        bounds.h = v.h;
    }
    return bounds;
}

// Bounds are never smaller than the view, so at most one side per axis can show a gap. If the
// content's top would end 30 below the view's top, the result is y = 30. Unrestricted movement is
// never corrected.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) {
    Vec2 offset;
    if (movementType == MovementType::Unrestricted || content == nullptr) return offset;
    const Rect c = ContentBounds();
    const Rect v = ViewBounds();
    const float minX = c.x + delta.x, maxX = c.XMax() + delta.x;
    const float minY = c.y + delta.y, maxY = c.YMax() + delta.y;
    if (horizontal) {
        if (minX > v.x)
            offset.x = v.x - minX;
        else if (maxX < v.XMax())
            offset.x = v.XMax() - maxX;
    }
    if (vertical) {
        if (maxY < v.YMax())
            offset.y = v.YMax() - maxY;
        else if (minY > v.y)
            offset.y = v.y - minY;
    }
    return offset;
}

void ScrollRect::SetContentPosition(Vec2 position) {
    if (content == nullptr) return;
    const Vec2 now = content->AnchoredPosition();
    // Callers compute both axes freely; a locked one is put back to its present value here.
    if (!horizontal) position.x = now.x;
    if (!vertical) position.y = now.y;
    if (position != now) content->SetAnchoredPosition(position);
}

Vec2 ScrollRect::LocalPointer(const PointerEventData& data) const {
    // Pointer positions count y from the top and the canvas from the bottom: on a screen 1000
    // high, 200 becomes 800. Converting to the view's space then gives distances that can be added
    // to the content's position.
    const Vec2 world{data.position.x, Canvas::ScreenSize().y - data.position.y};
    return ViewRect().InverseTransformPoint(world);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Pressing catches content that is still gliding, even if no drag follows.
    velocity_ = {0, 0};
}

void ScrollRect::BlockInput(bool isBlock) {
    isInputBlocked_ = isBlock;
    if (!isBlock) return;
    // Since OnDrag checks this flag, unblocking while the pointer is still down does not revive
    // the old drag.
    dragging_ = false;
    StopMovement();
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!IsActiveAndEnabled() || content == nullptr || isInputBlocked_) return;
    pointerStart_ = LocalPointer(data);
    contentStart_ = content->AnchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || content == nullptr) return;
    // The position is worked out from the drag's start, not from the last event, so the rubber
    // band's reduction does not build up from one event to the next.
    Vec2 position = contentStart_ + (LocalPointer(data) - pointerStart_);
    // CalculateOffset measures from where the content is now, so it needs the move relative to
    // that and not to the drag's start.
    const Vec2 offset = CalculateOffset(position - content->AnchoredPosition());
    position += offset;
    // Adding the offset has put the content on its edge; this lets part of the excess back in.
    // Dragged 100 too far in a view of 200, it ends about 43 past the edge. Clamped movement stays
    // on the edge.
    if (movementType == MovementType::Elastic) {
        const Rect v = ViewBounds();
        if (offset.x != 0) position.x -= ScrollMath::RubberDelta(offset.x, v.w);
        if (offset.y != 0) position.y -= ScrollMath::RubberDelta(offset.y, v.h);
    }
    SetContentPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::OnScroll(PointerEventData& data) {
    if (!IsActiveAndEnabled() || content == nullptr || isInputBlocked_) return;
    // The vertical wheel value is negated: one step of +1 at the default sensitivity of 40 lowers
    // the content by 40.
    Vec2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // A wheel that only turns one way scrolls whichever axis the view has.
    if (vertical && !horizontal) {
        if (std::abs(delta.x) > std::abs(delta.y)) delta.y = delta.x;
        delta.x = 0;
    }
    if (horizontal && !vertical) {
        if (std::abs(delta.y) > std::abs(delta.x)) delta.x = delta.y;
        delta.y = 0;
    }
    Vec2 position = content->AnchoredPosition() + delta * scrollSensitivity;
    // Elastic content may be wheeled past its edge, and the spring in Step brings it back.
    if (movementType == MovementType::Clamped)
        position += CalculateOffset(position - content->AnchoredPosition());
    SetContentPosition(position);
    data.Use();
}

void ScrollRect::LateUpdate() {
    Step(Time::UnscaledDeltaTime());
}

// With dt at 0 nothing moves by itself, but a position set from elsewhere is still reported.
void ScrollRect::Step(float dt) {
    if (content == nullptr) return;
    if (dt > 0) {
        const Vec2 offset = CalculateOffset({0, 0});
        if (!dragging_ && (offset != Vec2{0, 0} || velocity_ != Vec2{0, 0})) {
            Vec2 position = content->AnchoredPosition();
            for (int axis = 0; axis < 2; ++axis) {
                // The axes are handled separately, so one can spring back while the other glides.
                // A fling that crosses the edge arrives here on the next step with its speed
                // intact, and the spring starts from that speed.
                if (movementType == MovementType::Elastic && Of(offset, axis) != 0) {
                    float speed = At(velocity_, axis);
                    const float target = Of(position, axis) + Of(offset, axis);
                    At(position, axis) =
                        ScrollMath::SmoothDamp(Of(position, axis), target, speed, elasticity, dt);
                    // The spring never quite arrives: settle on the edge once within a hair of it.
                    if (std::abs(Of(position, axis) - target) < 0.01f) At(position, axis) = target, speed = 0;
                    if (std::abs(speed) < 1) speed = 0;
                    At(velocity_, axis) = speed;
                } else if (inertia) {
                    At(velocity_, axis) = ScrollMath::Decay(Of(velocity_, axis), decelerationRate, dt);
                    At(position, axis) += Of(velocity_, axis) * dt;
                } else {
                    At(velocity_, axis) = 0;
                }
            }
            if (movementType == MovementType::Clamped)
                position += CalculateOffset(position - content->AnchoredPosition());
            SetContentPosition(position);
        }
        // Speed is taken from the movement since the last step and blended in by dt * 10: a frame
        // of 0.02 s counts for 0.2, one of 0.1 s or more replaces the old value. This evens out
        // jerky input, and the result becomes the fling's speed on release.
        if (dragging_ && inertia && hasPrevious_) {
            const Vec2 fresh = (content->AnchoredPosition() - previousPosition_) / dt;
            velocity_ = Vec2::Lerp(velocity_, fresh, std::min(1.0f, dt * 10));
        }
    }
    const Vec2 now = content->AnchoredPosition();
    // Comparing once per step catches moves from drags, the wheel and code alike. The first step
    // always raises the event, as there is no earlier position to compare with.
    if (!hasPrevious_ || now != previousPosition_) onValueChanged.Invoke(NormalizedPosition());
    // Stores the position read before the event, so a listener that moves the content causes
    // another event on the next step.
    previousPosition_ = now;
    hasPrevious_ = true;
}

float ScrollRect::NormalizedAxis(int axis) {
    const Rect c = ContentBounds(), v = ViewBounds();
    const float contentSize = axis == 0 ? c.w : c.h, viewSize = axis == 0 ? v.w : v.h;
    const float contentMin = axis == 0 ? c.x : c.y, viewMin = axis == 0 ? v.x : v.y;
    // Nothing is hidden on this axis, and the division below would be by zero.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    // Content of 300 in a view of 100 hides 200; if it begins 50 before the view, the result is
    // 0.25.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

Vec2 ScrollRect::NormalizedPosition() {
    return {NormalizedAxis(0), NormalizedAxis(1)};
}

void ScrollRect::SetNormalizedPosition(Vec2 position) {
    if (content == nullptr) return;
    const Rect c = ContentBounds(), v = ViewBounds();
    Vec2 anchored = content->AnchoredPosition();
    const float hiddenX = c.w - v.w, hiddenY = c.h - v.h;
    // Solves NormalizedAxis for the content's edge, then shifts by the difference from where that
    // edge is now. With 200 hidden, 0.25 puts the edge 50 before the view's. Values outside 0 to 1
    // are not limited and go past the edges.
    anchored.x += (v.x - position.x * hiddenX) - c.x;
    anchored.y += (v.y - position.y * hiddenY) - c.y;
    SetContentPosition(anchored);
    velocity_ = {0, 0};
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    Vec2 p = NormalizedPosition();
    p.y = y;
    SetNormalizedPosition(p);
}

}  // namespace tt
