#pragma once
// A view that scrolls its content by dragging and the wheel: the content follows the pointer,
// resists with a rubber band past its edges (Elastic) and springs back, or stops at them (Clamped);
// released, it keeps its speed and slows down (inertia). Time is real time, so it scrolls the same
// while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace tt {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
public:
    enum class MovementType : std::uint8_t { Unrestricted, Elastic, Clamped };

    RectTransform* content = nullptr;
    RectTransform* viewport = nullptr;  // its own rectangle when not set
    bool horizontal = false, vertical = true;
    MovementType movementType = MovementType::Elastic;
    float elasticity = 0.1f;  // seconds the spring takes, roughly
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after a second
    float scrollSensitivity = 40.0f;  // canvas units per wheel step

    // Raised when the content moved, with the normalised position.
    Event<Vec2> onValueChanged;

    Vec2 Velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    void StopMovement() { velocity_ = {0, 0}; }
    bool IsDragging() const { return dragging_; }
    // Blocked, the view ignores the pointer and the wheel (a drag under way ends and its fling
    // stops); the content still moves when set from code.
    void BlockInput(bool isBlock);
    bool IsInputBlocked() const { return isInputBlocked_; }

    // 0 = left / bottom edge shown, 1 = right / top edge shown.
    Vec2 NormalizedPosition();
    void SetNormalizedPosition(Vec2 position);
    float VerticalNormalizedPosition() { return NormalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    RectTransform& ViewRect() const;
    // Content edges and view edges, in the view's space.
    Rect ContentBounds();
    Rect ViewBounds() const;

    void OnInitializePotentialDrag(PointerEventData& data) override;
    void OnBeginDrag(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnEndDrag(PointerEventData& data) override;
    void OnScroll(PointerEventData& data) override;

    // One step of the motion (LateUpdate calls it with the frame's real time).
    void Step(float dt);

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDisable() override;

private:
    Vec2 LocalPointer(const PointerEventData& data) const;
    // How far the content must move to sit within its limits after moving by `delta`.
    Vec2 CalculateOffset(Vec2 delta);
    void SetContentPosition(Vec2 position);
    float NormalizedAxis(int axis);

    Vec2 velocity_;
    bool dragging_ = false;
    bool isInputBlocked_ = false;
    Vec2 pointerStart_, contentStart_;
    Vec2 previousPosition_;
    bool hasPrevious_ = false;
};

}  // namespace tt
