#pragma once
// One pointer (the mouse or a finger) as the event system tracks it between press and release.
// Positions are screen pixels with the origin at the top-left and y down, as input reports them.
#include "engine/core/Math.h"
#include "engine/ui/ObjectRef.h"

namespace tt {

class GameObject;
class Graphic;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;  // null for hits that are not graphics (world objects)
    int sortingOrder = 0;
    int depth = 0;
    Vec2 worldPosition;  // canvas space (y up) for graphics
    bool IsValid() const { return gameObject != nullptr; }
};

class PointerEventData {
public:
    static constexpr int kMousePointerId = -1;

    int pointerId = kMousePointerId;
    Vec2 position;       // now
    Vec2 delta;          // since the last event of this pointer
    Vec2 pressPosition;  // where it went down
    Vec2 scrollDelta;    // wheel steps (x right, y away from the user)
    // Moved beyond the drag threshold since it went down (a pan, not a tap).
    bool dragging = false;
    bool eligibleForClick = false;
    // A slider drags from the first move; set false in OnInitializePotentialDrag.
    bool useDragThreshold = true;
    bool pressed = false;
    int clickCount = 0;

    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;

    GameObject* PointerPress() const { return pointerPress_.Get(); }
    GameObject* PointerDrag() const { return pointerDrag_.Get(); }
    GameObject* RawPointerPress() const { return rawPointerPress_.Get(); }
    // Set by a handler that consumed the event (ScrollRect uses it to stop bubbling to parents).
    bool used = false;
    void Use() { used = true; }

private:
    friend class EventSystem;
    ObjectRef pointerPress_;
    ObjectRef pointerDrag_;
    ObjectRef rawPointerPress_;
};

}  // namespace tt
