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
    if (!colliderObject) colliderObject = GetGameObject().GetComponent<PolygonCollider2D>();
    return colliderObject;
}

void HiddenLocationObject::Start() {
    EnsureStarted();
}

void HiddenLocationObject::EnsureStarted() {
    if (started_) return;
    started_ = true;
    ColliderObject();
    initPosition = GetTransform().WorldPosition();
    initZ = GetTransform().LocalZ();
    initScale = GetTransform().LocalScale();
    if (SpriteRenderer* v = GetView()) {
        viewLayer = v->SortingLayer();
        viewOrder = v->SortingOrder();
    }
    const auto nested = GetGameObject().GetComponentsInChildren<HiddenLocationObject>(true);
    innerObject = nested.size() > 1 ? nested[1] : nullptr;
}

void HiddenLocationObject::OnDestroy() {
    LeaveOverlay();
}

void HiddenLocationObject::SetIDSpawn(int spawn) {
    if (baseName_.empty()) baseName_ = GetGameObject().Name();
    idSpawn = spawn;
    GetGameObject().SetName(baseName_ + "_" + std::to_string(spawn));
}

SpriteRenderer* HiddenLocationObject::GetView() {
    if (!viewLooked) {
        viewLooked = true;
        view = GetGameObject().GetComponentInChildren<SpriteRenderer>(true);
    }
    return view;
}

Vec2 HiddenLocationObject::GetSizeView() {
    SpriteRenderer* v = GetView();
    if (!v) return {0, 0};
    const Vec2 size = v->LocalSize();
    // The view may sit on a child object with a scale of its own.
    Vec2 scale{1, 1};
    for (const Transform* t = &v->GetTransform(); t && t != &GetTransform(); t = t->Parent())
        scale = scale * t->LocalScale();
    return {std::abs(size.x * scale.x), std::abs(size.y * scale.y)};
}

Sprite HiddenLocationObject::GetPreviewSprite() {
    SpriteRenderer* v = GetView();
    return v ? v->GetSprite() : Sprite();
}

bool HiddenLocationObject::ChangeDirection(DirectionMove) {
    return false;
}

HiddenLocationObject* HiddenLocationObject::GetTapObject() {
    EnsureStarted();
    HiddenLocationObject* object = this;
    for (;;) {
        object->EnsureStarted();
        HiddenLocationObject* inner = object->innerObject;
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
    targetFly = &slot;
    Vec2 size;
    SlotInWorld(targetFlyPosition, size);
    currentPos = GetTransform().WorldPosition();
    startScale = GetTransform().LocalScale();
    distStart = (targetFlyPosition - currentPos).LengthSquared();
    factorSpeed = std::max(distStart / 100.0f, 1.0f);
    // The object's own up, tilted toward the side the slot lies on.
    const Vec2 up = GetTransform().WorldMatrix().ApplyVector({0, 1}).Normalized();
    const float tilt = currentPos.x < targetFlyPosition.x ? -kRiseTilt : kRiseTilt;
    firstUpPoint = currentPos + Rotate(up, tilt) * kRiseLength;
    isFirstPoint = false;
}

void HiddenLocationObject::Retarget(PlaceObject& slot) {
    if (targetFly) targetFly = &slot;
}

bool HiddenLocationObject::SlotInWorld(Vec2& position, Vec2& size) const {
    const Camera* camera = Camera::Main();
    if (!targetFly || !camera) return false;
    const Rect icon = targetFly->IconScreenRect();
    position = camera->ScreenToWorldPoint(icon.Center());
    const float unitsPerPixel = 2 * camera->OrthographicSize() / std::max(camera->PixelSize().y, 1.0f);
    size = {icon.w * unitsPerPixel, icon.h * unitsPerPixel};
    return true;
}

void HiddenLocationObject::TickObject() {
    if (isClickedToGoal) return;
    if (targetFly) {
        TickFlight();
        return;
    }
    if (moving.isMove && moving.startPoint) MoveByWayPoints();
}

void HiddenLocationObject::TickFlight() {
    Transform& t = GetTransform();
    const float dt = Time::DeltaTime();
    if (!isFirstPoint) {
        currentPos = MoveTowards(currentPos, firstUpPoint, kRiseSpeed * dt);
        t.SetWorldPosition(currentPos);
        t.SetLocalZ(0);
        startScale = MoveTowards(startScale, kRiseScale, kRiseScaleSpeed * dt);
        t.SetLocalScale(startScale);
        if ((firstUpPoint - currentPos).LengthSquared() < kReached) isFirstPoint = true;
        return;
    }
    const float c = (targetFlyPosition - currentPos).LengthSquared();
    if (c <= kArrived) {
        Land();
        return;
    }
    currentPos = MoveTowards(currentPos, targetFlyPosition, factorSpeed * kFlySpeed * dt);
    t.SetWorldPosition(currentPos);
    t.SetLocalZ(0);
    Vec2 iconSize;
    SlotInWorld(targetFlyPosition, iconSize);
    // The scale at which the view is as large as the slot's icon along its longer side.
    const Vec2 viewSize = GetSizeView();
    Vec2 parentScale{1, 1};
    if (const Transform* parent = t.Parent()) parentScale = parent->WorldMatrix().ScaleFactors();
    float m = 1;
    if (viewSize.y > viewSize.x && viewSize.y > 0)
        m = iconSize.y / (viewSize.y * std::abs(parentScale.y));
    else if (viewSize.x > viewSize.y && viewSize.x > 0)
        m = iconSize.x / (viewSize.x * std::abs(parentScale.x));
    const float k = distStart > 0 ? std::clamp(1 - c / distStart, 0.0f, 1.0f) : 1.0f;
    t.SetLocalScale(startScale + (Vec2{m, m} - startScale) * k);
}

void HiddenLocationObject::Land() {
    PlaceObject* slot = targetFly;
    LeaveOverlay();
    if (slot) slot->SetIcon(GetPreviewSprite());
    GetGameObject().SetActive(false);
    targetFly = nullptr;
    isClickedToGoal = true;
    onCompleteFly.Invoke();
}

void HiddenLocationObject::LeaveOverlay() {
    if (view) FlightOverlay::Instance().Remove(view);
}

void HiddenLocationObject::Restart() {
    EnsureStarted();
    LeaveOverlay();
    Transform& t = GetTransform();
    t.SetWorldPosition(initPosition);
    t.SetLocalZ(initZ);
    t.SetLocalScale(initScale);
    if (SpriteRenderer* v = GetView()) {
        v->SetSortingLayer(viewLayer);
        v->SetSortingOrder(viewOrder);
    }
    targetFly = nullptr;
    isClickedToGoal = false;
    isInGoal = false;
    isFirstPoint = false;
    GetGameObject().SetActive(true);
}

void HiddenLocationObject::MoveByWayPoints() {
    if (!currentMovePoint) currentMovePoint = moving.startPoint;
    Transform& t = GetTransform();
    const Vec2 position = t.WorldPosition();
    const Vec2 target = currentMovePoint->GetTransform().WorldPosition();
    const Vec2 delta = target - position;
    const Vec2 direction = delta.Length() < 1e-5f ? Vec2{} : delta.Normalized();
    const DirectionMove kind = Classify(direction);
    if (kind != lastDirection && ChangeDirection(kind)) lastDirection = kind;
    if (moveObject) {
        if (SpriteRenderer* v = GetView(); v && &v->GetTransform() != &t) {
            v->GetTransform().SetLocalPosition(OffsetFor(*moveObject, kind));
            v->GetTransform().SetLocalZ(0);
        }
    }
    if (currentMovePoint->isMoveOneFrame) {
        t.SetWorldPosition(target);
        initPosition = target;
    } else {
        const Vec2 next = MoveTowards(position, target, moving.speed * Time::DeltaTime());
        t.SetWorldPosition(next);
        initPosition = next;
        if ((target - next).LengthSquared() >= kReached) return;
    }
    currentMovePoint = currentMovePoint->GetNextPoint();
    if (!currentMovePoint) currentMovePoint = moving.startPoint;
}

}  // namespace tt
