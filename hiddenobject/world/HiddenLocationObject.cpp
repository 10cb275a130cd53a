/*
 * Runs a findable object through its states: waiting or walking, flying to a slot, landed, and
 * back again on restart. The starting place, scale and sorting are recorded once before anything
 * changes them, and restart puts them back. A tick either advances the flight or walks toward the
 * current waypoint, and a landed object ignores ticks. During the flight the view is handed to the
 * shared overlay, and landing, restarting and destruction each take it back.
 */
#include "hiddenobject/world/HiddenLocationObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"
#include "hiddenobject/data/MoveObject.h"
#include "hiddenobject/ui/PlaceObject.h"
#include "hiddenobject/world/FlightOverlay.h"
#include "hiddenobject/world/WayPoint.h"

namespace tt {
namespace {

constexpr float kRiseSpeed = 30;  // world units per second on the first leg
constexpr float kRiseScaleSpeed = 30;
constexpr Vec2 kRiseScale{1.3f, 1.3f};
constexpr float kFlySpeed = 50;  // times the speed factor on the second leg
constexpr float kRiseLength = 3;
constexpr float kRiseTilt = 35;     // degrees toward the slot's side
constexpr float kArrived = 0.001f;  // squared distance
constexpr float kReached = 1e-10f;  // squared distance

// Returns the target itself once it is within reach, so a step cannot overshoot and the callers'
// tiny arrival distances are met.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float length = d.Length();
    if (length <= maxDelta || length == 0) return target;
    return current + d / length * maxDelta;
}

Vec2 Rotate(Vec2 v, float degrees) {
    const float r = degrees * 3.14159265358979f / 180.0f;
    const float c = std::cos(r), s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

// The first match wins on the axes: (1, 0) is UpRight, (0, -1) is DownRight and (-1, 0) is
// DownLeft.
DirectionMove Classify(Vec2 d) {
    if (d.x >= 0 && d.y >= 0) return DirectionMove::UpRight;
    if (d.x >= 0 && d.y <= 0) return DirectionMove::DownRight;
    if (d.y <= 0 && d.x <= 0) return DirectionMove::DownLeft;
    return DirectionMove::UpLeft;
}

Vec2 OffsetFor(const MoveObject& move, DirectionMove direction) {
    switch (direction) {
        case DirectionMove::UpRight:
            return {move.offsetRightUp.x, move.offsetRightUp.y};
        case DirectionMove::DownRight:
            return {move.offsetRightDown.x, move.offsetRightDown.y};
        case DirectionMove::DownLeft:
            return {move.offsetLeftDown.x, move.offsetLeftDown.y};
        default:
            return {move.offsetLeftUp.x, move.offsetLeftUp.y};
    }
}

}  // namespace

void Movement::Describe(FieldTable<Movement>& t) {
    t.Field("isMove", &Movement::isMove);
    t.Field("speed", &Movement::speed);
    t.Field("startPoint", &Movement::startPoint);
}

void HiddenLocationObject::Describe(FieldTable<HiddenLocationObject>& t) {
    t.Field("idObject", &HiddenLocationObject::idObject);
    t.Field("moving", &HiddenLocationObject::moving);
}

Transform& HiddenLocationObject::TRObj() const {
    return GetTransform();
}

PolygonCollider2D* HiddenLocationObject::ColliderObject() {
    if (!colliderObject_) colliderObject_ = GetGameObject().GetComponent<PolygonCollider2D>();
    return colliderObject_;
}

void HiddenLocationObject::Start() {
    EnsureStarted();
}

// Other methods may call this before the engine calls Start, so the flag lets the snapshot be
// taken only once. It has to come before any change to position, scale or sorting, or Restart
// would bring back the changed values.
void HiddenLocationObject::EnsureStarted() {
    if (started_) return;
    started_ = true;
    ColliderObject();
    initPosition_ = GetTransform().WorldPosition();
    initZ_ = GetTransform().LocalZ();
    initScale_ = GetTransform().LocalScale();
    if (SpriteRenderer* v = GetView()) {
        viewLayer_ = v->SortingLayer();
        viewOrder_ = v->SortingOrder();
    }
    const auto nested = GetGameObject().GetComponentsInChildren<HiddenLocationObject>(true);
    // The search counts this object as the first entry, so the second one is the nearest nested
    // object in its order.
    innerObject_ = nested.size() > 1 ? nested[1] : nullptr;
}

void HiddenLocationObject::OnDestroy() {
    LeaveOverlay();
}

void HiddenLocationObject::SetIDSpawn(int spawn) {
    // The first name is kept so that numbering again replaces the suffix: "Cup" becomes "Cup_1"
    // and then "Cup_2", not "Cup_1_2".
    if (baseName_.empty()) baseName_ = GetGameObject().Name();
    idSpawn_ = spawn;
    GetGameObject().SetName(baseName_ + "_" + std::to_string(spawn));
}

SpriteRenderer* HiddenLocationObject::GetView() {
    if (!viewLooked_) {
        // The flag remembers a failed search too, so an object without a renderer is not searched
        // again on each call.
        viewLooked_ = true;
        view_ = GetGameObject().GetComponentInChildren<SpriteRenderer>(true);
    }
    return view_;
}

Vec2 HiddenLocationObject::GetSizeView() {
    SpriteRenderer* v = GetView();
    if (!v) return {0, 0};
    const Vec2 size = v->LocalSize();
    // The view may sit on a child object with a scale of its own.
    Vec2 scale{1, 1};
    for (const Transform* t = &v->GetTransform(); t && t != &GetTransform(); t = t->Parent())
        scale = scale * t->LocalScale();
    // A mirrored view has a negative scale, while the size must stay positive.
    return {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
}

Sprite HiddenLocationObject::GetPreviewSprite() {
    SpriteRenderer* v = GetView();
    return v ? v->GetSprite() : Sprite();
}

bool HiddenLocationObject::ChangeDirection(DirectionMove) {
    return false;
}

// Goes inward one nested object at a time and stops at the first whose inner object is missing or
// already collected. Each one is started first because its inner link is set there.
HiddenLocationObject* HiddenLocationObject::GetTapObject() {
    EnsureStarted();
    HiddenLocationObject* object = this;
    for (;;) {
        object->EnsureStarted();
        HiddenLocationObject* inner = object->innerObject_;
        if (!inner || inner->IsInGoal()) return object;
        object = inner;
    }
}

void HiddenLocationObject::OnSelect(Vec2) {
    log::Info("Select: {}", GetTapObject()->GetGameObject().Name());
}

void HiddenLocationObject::FlyTo(PlaceObject& slot) {
    EnsureStarted();
    if (SpriteRenderer* v = GetView()) {
        v->SetSortingLayer(SortingLayers::kUI);
        v->SetSortingOrder(1);
        FlightOverlay::Instance().Add(*v);
    }
    targetFly_ = &slot;
    Vec2 size;
    SlotInWorld(targetFlyPosition_, size);
    currentPos_ = GetTransform().WorldPosition();
    startScale_ = GetTransform().LocalScale();
    // The squared distance sets the speed factor: 20 units away gives 400 / 100 = 4, thus 200
    // units per second on the second leg. Anything within 10 units keeps the factor 1.
    distStart_ = (targetFlyPosition_ - currentPos_).LengthSquared();
    factorSpeed_ = std::max(distStart_ / 100.0f, 1.0f);
    // The object's own up, tilted toward the side the slot lies on.
    const Vec2 up = GetTransform().WorldMatrix().ApplyVector({0, 1}).Normalized();
    // A negative angle turns clockwise, which leans the rise to the right when the slot lies to
    // the right.
    const float tilt = currentPos_.x < targetFlyPosition_.x ? -kRiseTilt : kRiseTilt;
    firstUpPoint_ = currentPos_ + Rotate(up, tilt) * kRiseLength;
    isFirstPoint_ = false;
}

// Ignored unless a flight is under way. The second leg reads the slot's place anew each frame, so
// the path bends toward the new slot while the speed factor stays as it was.
void HiddenLocationObject::Retarget(PlaceObject& slot) {
    if (targetFly_) targetFly_ = &slot;
}

// Returns false and leaves both outputs untouched when there is no target slot or main camera.
bool HiddenLocationObject::SlotInWorld(Vec2& position, Vec2& size) const {
    const Camera* camera = Camera::Main();
    if (!targetFly_ || !camera) return false;
    const Rect icon = targetFly_->IconScreenRect();
    position = camera->ScreenToWorldPoint(icon.Center());
    // The orthographic size is half the view's height. Size 10 on 1000 pixels gives 0.02 units per
    // pixel, so an icon 100 pixels wide measures 2 units.
    const float unitsPerPixel = 2 * camera->OrthographicSize() / std::max(camera->PixelSize().y, 1.0f);
    size = {icon.w * unitsPerPixel, icon.h * unitsPerPixel};
    return true;
}

// A flight takes precedence over walking, and a landed object stays idle until Restart clears its
// flag.
void HiddenLocationObject::TickObject() {
    if (isClickedToGoal_) return;
    if (targetFly_) {
        TickFlight();
        return;
    }
    if (moving.isMove && moving.startPoint) MoveByWayPoints();
}

void HiddenLocationObject::TickFlight() {
    Transform& t = GetTransform();
    const float dt = Time::DeltaTime();
    if (!isFirstPoint_) {
        currentPos_ = MoveTowards(currentPos_, firstUpPoint_, kRiseSpeed * dt);
        t.SetWorldPosition(currentPos_);
        t.SetLocalZ(0);
        startScale_ = MoveTowards(startScale_, kRiseScale, kRiseScaleSpeed * dt);
        t.SetLocalScale(startScale_);
        if ((firstUpPoint_ - currentPos_).LengthSquared() < kReached) isFirstPoint_ = true;
        // The second leg begins with the next tick, from the raised point and with the scale
        // reached so far.
        return;
    }
    // Measured before this frame's step, so landing happens on a tick after the one that reached
    // the slot.
    const float c = (targetFlyPosition_ - currentPos_).LengthSquared();
    if (c <= kArrived) {
        Land();
        return;
    }
    currentPos_ = MoveTowards(currentPos_, targetFlyPosition_, factorSpeed_ * kFlySpeed * dt);
    t.SetWorldPosition(currentPos_);
    t.SetLocalZ(0);
    Vec2 iconSize;
    // The camera or the slot may have moved since the last frame, so the target is projected again
    // for the next step.
    SlotInWorld(targetFlyPosition_, iconSize);
    // The scale at which the view is as large as the slot's icon along its longer side.
    const Vec2 viewSize = GetSizeView();
    Vec2 parentScale{1, 1};
    // The parent's scale multiplies the local one and has to be divided out: a view 4 high for an
    // icon 1 high under a parent scaled by 2 needs 1 / (4 * 2) = 0.125.
    if (const Transform* parent = t.Parent()) parentScale = parent->WorldMatrix().ScaleFactors();
    float m = 1;
    if (viewSize.y > viewSize.x && viewSize.y > 0)
        m = iconSize.y / (viewSize.y * std::abs(parentScale.y));
    else if (viewSize.x > viewSize.y && viewSize.x > 0)
        m = iconSize.x / (viewSize.x * std::abs(parentScale.x));
    // The progress uses squared distances, so it runs ahead of the path: with 20 units at the
    // start and 10 left it is 1 - 100 / 400 = 0.75. The clamp covers a rise that led away from the
    // slot.
    const float k = distStart_ > 0 ? std::clamp(1 - c / distStart_, 0.0f, 1.0f) : 1.0f;
    t.SetLocalScale(startScale_ + (Vec2{m, m} - startScale_) * k);
}

void HiddenLocationObject::Land() {
    PlaceObject* slot = targetFly_;
    LeaveOverlay();
    if (slot) slot->SetIcon(GetPreviewSprite());
    GetGameObject().SetActive(false);
    // The flight is closed and the object marked as landed before the event, so its listeners
    // already see the final state.
    targetFly_ = nullptr;
    isClickedToGoal_ = true;
    onCompleteFly.Invoke();
}

void HiddenLocationObject::LeaveOverlay() {
    // Uses the cached pointer without a new search, as this also runs while the object is being
    // destroyed.
    if (view_) FlightOverlay::Instance().Remove(view_);
}

void HiddenLocationObject::Restart() {
    // Makes sure there is a snapshot to restore, even for an object that was never started.
    EnsureStarted();
    LeaveOverlay();
    Transform& t = GetTransform();
    t.SetWorldPosition(initPosition_);
    t.SetLocalZ(initZ_);
    t.SetLocalScale(initScale_);
    if (SpriteRenderer* v = GetView()) {
        v->SetSortingLayer(viewLayer_);
        v->SetSortingOrder(viewOrder_);
    }
    targetFly_ = nullptr;
    isClickedToGoal_ = false;
    isInGoal_ = false;
    isFirstPoint_ = false;
    GetGameObject().SetActive(true);
}

void HiddenLocationObject::MoveByWayPoints() {
    // The walk begins at the start point and returns to it when a waypoint names no successor,
    // which closes the route into a loop.
    if (!currentMovePoint_) currentMovePoint_ = moving.startPoint;
    Transform& t = GetTransform();
    const Vec2 position = t.WorldPosition();
    const Vec2 target = currentMovePoint_->GetTransform().WorldPosition();
    const Vec2 delta = target - position;
    // A vector of almost no length has no usable direction and is not normalised.
    const Vec2 direction = delta.Length() < 1e-5f ? Vec2{} : delta.Normalized();
    const DirectionMove kind = Classify(direction);
    // The direction is remembered only when the view accepted it, so a refused change is offered
    // again on the next tick.
    if (kind != lastDirection_ && ChangeDirection(kind)) lastDirection_ = kind;
    if (moveObject_) {
        // The offset applies only to a view on a child object; on the object's own transform it
        // would overwrite the walking position.
        if (SpriteRenderer* v = GetView(); v && &v->GetTransform() != &t) {
            v->GetTransform().SetLocalPosition(OffsetFor(*moveObject_, kind));
            v->GetTransform().SetLocalZ(0);
        }
    }
    if (currentMovePoint_->isMoveOneFrame) {
        t.SetWorldPosition(target);
        // The restart position follows the walk, so a restarted object reappears where it last
        // walked.
        initPosition_ = target;
    } else {
        const Vec2 next = MoveTowards(position, target, moving.speed * Time::DeltaTime());
        t.SetWorldPosition(next);
        initPosition_ = next;
        // The next waypoint is chosen only after this one has been reached; until then later ticks
        // keep walking to it.
        if ((target - next).LengthSquared() >= kReached) return;
    }
    currentMovePoint_ = currentMovePoint_->GetNextPoint();
    if (!currentMovePoint_) currentMovePoint_ = moving.startPoint;
}

}  // namespace tt
