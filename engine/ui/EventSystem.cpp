/*
 * Keeps one PointerEventData per pointer id and carries it through press, drag and release. Update
 * feeds the frame's input events to PointerDown, PointerMove and PointerUp in their given order,
 * then handles the wheel. Each of them raycasts, looks up handlers from the front hit, and records
 * its choices in the pointer's data for the next call. The chosen objects are held as ObjectRefs
 * and fetched again after handlers run, because a handler may destroy them.
 */
#include "engine/ui/EventSystem.h"

#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/Raycaster.h"

#include <algorithm>

namespace tt {
namespace {
std::vector<EventSystem*>& Systems() {
    static std::vector<EventSystem*> all;
    return all;
}
}  // namespace

EventSystem* EventSystem::Current() {
    return Systems().empty() ? nullptr : Systems().front();
}

void EventSystem::OnEnable() {
    Systems().push_back(this);
}

void EventSystem::OnDisable() {
    std::erase(Systems(), this);
    // Presses and drags in progress are dropped here without an up or end-drag event.
    pointers_.clear();
}

void EventSystem::Update() {
    // Several systems may be enabled at once; only the one enabled earliest reads the input, so no
    // event is handled twice.
    if (Current() != this) return;
    InputSystem* input = InputSystem::Current();
    if (input == nullptr) return;
    for (const PointerEvent& e : input->PointerEvents()) {
        switch (e.kind) {
            case PointerEvent::Kind::Down:
                PointerDown(e.pointerId, e.position);
                break;
            case PointerEvent::Kind::Move:
                PointerMove(e.pointerId, e.position);
                break;
            case PointerEvent::Kind::Up:
                PointerUp(e.pointerId, e.position);
                break;
        }
    }
    const Vec2 wheel = input->Scroll();
    if (wheel.x != 0 || wheel.y != 0) Scroll(input->MousePosition(), wheel);
}

PointerEventData& EventSystem::Data(int pointerId) {
    // Indexing creates an entry for an id not seen before. Map entries do not move, so the
    // reference survives the adding of other pointers.
    PointerEventData& data = pointers_[pointerId];
    data.pointerId = pointerId;
    return data;
}

const PointerEventData* EventSystem::Pointer(int pointerId) const {
    auto it = pointers_.find(pointerId);
    return it == pointers_.end() ? nullptr : &it->second;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPosition) const {
    PointerEventData probe;
    probe.position = screenPosition;
    std::vector<RaycastResult> results;
    for (Raycaster* raycaster : Raycaster::All()) raycaster->Raycast(probe, results);
    // Sorting order is compared before depth: order 2 at depth 1 comes ahead of order 1 at depth
    // 9. Hits equal in both keep the order in which the raycasters reported them.
    std::stable_sort(results.begin(), results.end(), [](const RaycastResult& a, const RaycastResult& b) {
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        return a.depth > b.depth;
    });
    return results;
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    const PointerEventData* data = Pointer(pointerId);
    if (data == nullptr) return false;
    for (const RaycastResult& hit : RaycastAll(data->position))
        if (hit.graphic != nullptr) return true;
    return false;
}

void EventSystem::PointerDown(int pointerId, Vec2 screenPosition) {
    PointerEventData& data = Data(pointerId);
    data.position = screenPosition;
    data.delta = {0, 0};
    data.pressPosition = screenPosition;
    data.pressed = true;
    data.dragging = false;
    data.used = false;
    // Reset for each press. While it is false, the next move begins the drag whatever its
    // distance.
    data.useDragThreshold = true;
    const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();
    data.pointerPressRaycast = data.pointerCurrentRaycast;
    GameObject* hit = data.pointerCurrentRaycast.gameObject;

    GameObject* press = ExecuteEvents::ExecuteHierarchy<IPointerDownHandler>(
        hit, [&](IPointerDownHandler& h) { h.OnPointerDown(data); });
    // With no down handler in the hierarchy, the nearest click handler becomes the pressed object,
    // so a control that handles only clicks can still be clicked.
    if (press == nullptr) press = ExecuteEvents::HandlerInHierarchy<IPointerClickHandler>(hit);
    data.pointerPress_ = ObjectRef(press);
    data.rawPointerPress_ = ObjectRef(hit);
    // A press that finds no handler stores an empty reference, which clears the selection.
    selected_ = data.pointerPress_;
    data.eligibleForClick = true;

    GameObject* drag = ExecuteEvents::HandlerInHierarchy<IDragHandler>(hit);
    data.pointerDrag_ = ObjectRef(drag);
    if (drag != nullptr)
        ExecuteEvents::Execute<IInitializePotentialDragHandler>(
            drag, [&](IInitializePotentialDragHandler& h) { h.OnInitializePotentialDrag(data); });
}

void EventSystem::PointerMove(int pointerId, Vec2 screenPosition) {
    PointerEventData& data = Data(pointerId);
    // The delta must be taken before the position is overwritten: a move from x 100 to x 103 gives
    // 3.
    data.delta = screenPosition - data.position;
    data.position = screenPosition;
    // Without a press only the position and delta are kept up to date, and the raycast is saved.
    if (!data.pressed) return;
    const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

    GameObject* drag = data.PointerDrag();
    // Distance is measured from the press point, not from the last move, so slow drags add up.
    // With a threshold of 10, a press at (0, 0) starts dragging at (6, 8), exactly 10 away.
    if (drag != nullptr && !data.dragging &&
        (!data.useDragThreshold || Vec2::Distance(screenPosition, data.pressPosition) >= dragThreshold)) {
        ExecuteEvents::Execute<IBeginDragHandler>(drag, [&](IBeginDragHandler& h) { h.OnBeginDrag(data); });
        // Set after the begin handlers, which therefore still see false. The same move then goes
        // on to send the first OnDrag.
        data.dragging = true;
        // A drag taken by another object ends the press: it gets its release now and no click.
        GameObject* press = data.PointerPress();
        // When the pressed object is also the dragged one, the press is kept, so releasing over it
        // still sends a click after the drag.
        if (press != nullptr && press != drag) {
            ExecuteEvents::Execute<IPointerUpHandler>(press,
                                                      [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
            data.eligibleForClick = false;
            data.pointerPress_ = ObjectRef();
            data.rawPointerPress_ = ObjectRef();
        }
    }
    drag = data.PointerDrag();  // a handler may have destroyed it
    if (data.dragging && drag != nullptr)
        ExecuteEvents::Execute<IDragHandler>(drag, [&](IDragHandler& h) { h.OnDrag(data); });
}

void EventSystem::PointerUp(int pointerId, Vec2 screenPosition) {
    PointerEventData& data = Data(pointerId);
    // A release at a new position is first played as a move, so the last drag step, or even the
    // start of a drag, arrives before the release.
    if (screenPosition != data.position) PointerMove(pointerId, screenPosition);
    data.position = screenPosition;
    const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
    data.pointerCurrentRaycast = hits.empty() ? RaycastResult{} : hits.front();

    GameObject* press = data.PointerPress();
    ExecuteEvents::Execute<IPointerUpHandler>(press, [&](IPointerUpHandler& h) { h.OnPointerUp(data); });
    GameObject* clickTarget =
        ExecuteEvents::HandlerInHierarchy<IPointerClickHandler>(data.pointerCurrentRaycast.gameObject);
    // Fetched again because the up handler may have destroyed the object.
    press = data.PointerPress();
    if (press != nullptr && press == clickTarget && data.eligibleForClick) {
        ++data.clickCount;
        ExecuteEvents::Execute<IPointerClickHandler>(
            press, [&](IPointerClickHandler& h) { h.OnPointerClick(data); });
    }
    GameObject* drag = data.PointerDrag();
    if (drag != nullptr && data.dragging)
        ExecuteEvents::Execute<IEndDragHandler>(drag, [&](IEndDragHandler& h) { h.OnEndDrag(data); });

    data.pressed = false;
    data.dragging = false;
    data.eligibleForClick = false;
    data.pointerPress_ = ObjectRef();
    data.rawPointerPress_ = ObjectRef();
    data.pointerDrag_ = ObjectRef();
    // Fingers come and go; the mouse stays (its position matters for hovering and the wheel).
    if (pointerId != PointerEventData::kMousePointerId) pointers_.erase(pointerId);
}

void EventSystem::Scroll(Vec2 screenPosition, Vec2 steps) {
    // The wheel shares the mouse pointer's entry, which is created here if no mouse event came
    // before.
    PointerEventData& data = Data(PointerEventData::kMousePointerId);
    data.position = screenPosition;
    data.scrollDelta = steps;
    const std::vector<RaycastResult> hits = RaycastAll(screenPosition);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    ExecuteEvents::ExecuteHierarchy<IScrollHandler>(hit, [&](IScrollHandler& h) { h.OnScroll(data); });
    // The steps are valid only during OnScroll; clearing them keeps later mouse events from
    // carrying an old value.
    data.scrollDelta = {0, 0};
}

}  // namespace tt
