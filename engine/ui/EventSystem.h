#pragma once
// Turns pointer input into interface events. Each frame it takes the pointer events of the input
// system (mouse and fingers alike, each pointer on its own) and:
//   down: raycasts, sends PointerDown up the hierarchy from the object hit, remembers the pressed
//         object (or the first click handler) and the object a drag would move;
//   move: once the pointer has moved dragThreshold pixels from where it went down, sends BeginDrag
//         and sets `dragging`; a drag taken by another object releases the press (no click then);
//         Drag follows every move while dragging;
//   up:   PointerUp to the pressed object; Click when it is released over that object's click
//         handler; EndDrag when dragging.
// Objects destroyed meanwhile simply stop receiving events. Tests call the pointer methods directly.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

#include <map>
#include <vector>

namespace tt {

class EventSystem : public Component {
public:
    float dragThreshold = 10.0f;  // pixels

    // The first enabled event system, or null.
    static EventSystem* Current();

    void PointerDown(int pointerId, Vec2 screenPosition);
    void PointerMove(int pointerId, Vec2 screenPosition);
    void PointerUp(int pointerId, Vec2 screenPosition);
    void Scroll(Vec2 screenPosition, Vec2 steps);

    // Everything under a point, front first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPosition) const;
    // Whether some interface graphic lies under the pointer (the game ignores taps on the location
    // that land on the interface).
    bool IsPointerOverGameObject(int pointerId = PointerEventData::kMousePointerId) const;
    const PointerEventData* Pointer(int pointerId) const;
    // The object the last press went to (a text field keeps the keyboard while it is selected).
    GameObject* Selected() const { return selected_.Get(); }
    void SetSelected(GameObject* object) { selected_ = ObjectRef(object); }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    PointerEventData& Data(int pointerId);

    std::map<int, PointerEventData> pointers_;
    ObjectRef selected_;
};

}  // namespace tt
