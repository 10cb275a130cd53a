#include "hiddenobject/world/Location.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/Camera.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/PointerEventData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/tutorial/TutorialVisuals.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/world/AreaLocationView.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/LocationObjects.h"
#include "hiddenobject/world/LocationRaycaster.h"
#include "hiddenobject/world/LocationScreen.h"
#include "hiddenobject/world/LordControl.h"
#include "hiddenobject/world/SelectLocationCollider.h"
#include "hiddenobject/world/SelectLocationObject.h"

namespace tt {
namespace {

constexpr int kQueryColliders = 10;
constexpr float kPinchStep = 0.45f;      // orthographic size per pinch step
constexpr float kPinchThreshold = 2000;  // squared pixels between two frames
constexpr float kWheelStep = 0.9f;       // orthographic size per wheel step
constexpr float kFlingFactor = 5;
constexpr float kFlingMax = 20;
constexpr float kFlingDamping = 20;  // speed lost per second

}  // namespace

void Location::Describe(FieldTable<Location>& t) {
    t.Field("isFitCamera", &Location::isFitCamera);
    t.Field("dragOnlyXAxis", &Location::dragOnlyXAxis);
    t.Field("dragOnlyYAxis", &Location::dragOnlyYAxis);
    t.Field("isUseMovableObjects", &Location::isUseMovableObjects);
    t.Field("isCantDrag", &Location::isCantDrag);
    t.Field("minZoom", &Location::minZoom);
    t.Field("maxZoom", &Location::maxZoom);
    t.Field("isCanZoom", &Location::isCanZoom);
    t.Field("isScaleZoom", &Location::isScaleZoom);
    t.Field("useCamera", &Location::useCamera);
    t.Field("locationBound", &Location::locationBound);
    t.Field("locationObjects", &Location::locationObjects);
}

Location::Location() = default;

void Location::SetMain(Camera* camera) {
    mainCamera = camera;
    mainCameraRef = ObjectRef(camera ? &camera->GetGameObject() : nullptr);
}

Camera* Location::Cam() const {
    return mainCameraRef ? mainCamera : nullptr;
}
Location::~Location() = default;

void Location::Construct(TutorialController* t, GamePlayer* p, InputSystem* i) {
    tutorial = t;
    player = p;
    input = i;
}

void Location::Awake() {
    if (!GetGameObject().GetComponent<LocationRaycaster>()) GetGameObject().AddComponent<LocationRaycaster>();
    // Injection is over for the whole tree once it wakes, so the object set has its services.
    if (locationObjects) locationObjects->Init();
}

void Location::OnPointerDown(PointerEventData& data) {
    OnPointerDown(data.position);
}
void Location::OnDrag(PointerEventData& data) {
    OnDrag(data.position);
}
void Location::OnPointerUp(PointerEventData& data) {
    OnPointerUp(data.position, data.dragging);
}

void Location::Start() {
    StartRoutine(StartLocation());
}

Routine Location::StartLocation() {
    if (locationBound) offsetBound = locationBound->GetTransform().WorldPosition();
    if (Camera* camera = LocationScreen::MainCamera()) SetCamera(*camera);
    if (locationBound && Cam()) SetCameraPosition(PrepareClampedPosition(offsetBound));
    if (isFitCamera && Cam()) FitCamera();
    co_await NextFrame();
    if (player) hiddenEntity = &player->GetOneEntity<HiddenGameEntity>();
}

ScopedConnection Location::SubscribeSelect(SelectHandler handler) {
    return onSelect.Subscribe(
        [handler = std::move(handler)](HiddenLocationObject& object, bool isForce, bool& accepted) {
            accepted = handler(object, isForce);
        });
}

bool Location::IsInputBlockedByTutorial() const {
    return tutorial && tutorial->IsInputBlocked();
}

Vec2 Location::CameraPosition() const {
    return Cam() ? Cam()->GetTransform().WorldPosition() : Vec2{};
}

void Location::SetCamera(Camera& camera) {
    if (useCamera && useCamera != &camera) {
        camera.SetEnabled(false);
        secondCamera = &camera;
        secondCameraRef = ObjectRef(&camera.GetGameObject());
        SetMain(useCamera);
    } else {
        SetMain(&camera);
    }
    if (!cameraTaken) {
        cameraTaken = true;
        cameraSizeBefore = Cam()->OrthographicSize();
        cameraPositionBefore = Cam()->GetTransform().WorldPosition();
    }
    if (maxZoom > 0) {
        if (locationBound) {
            const float half = locationBound->size.y / 2;
            // The widest view must leave room to pan; a very small location keeps its whole height.
            if (maxZoom >= half) maxZoom = half - 10 > 0 ? half - 10 : half;
        }
        float size = maxZoom;
        if (isScaleZoom) size /= LocationScreen::ScaleFactor();
        Cam()->SetOrthographicSize(std::min(size, WidestZoom()));
    }
    locationCameraZoom = Cam()->OrthographicSize();
    locationCameraPosition = lastMovePos = Cam()->GetTransform().WorldPosition();
    appliedAspect = LocationScreen::CurrAspect();
    InitZoom();
}

// A view no wider than the bounds, so that a wide screen shows the location edge to edge rather
// than beside an empty strip; a fitted location shows itself whole instead.
float Location::WidestZoom(float aspect) const {
    float widest = maxZoom;
    if (locationBound && !isFitCamera && aspect > 0)
        widest = std::min(widest, locationBound->size.x / 2 / aspect);
    return std::max(minZoom, widest);
}

float Location::WidestZoom() const {
    return WidestZoom(LocationScreen::CurrAspect());
}

void Location::FollowScreenAspect() {
    const float aspect = LocationScreen::CurrAspect();
    if (!Cam() || std::abs(aspect - appliedAspect) < 1e-4f) return;
    // The widest view stays the widest on the new screen; a closer one keeps its size.
    const bool wasWidest = Cam()->OrthographicSize() >= WidestZoom(appliedAspect) - 1e-3f;
    appliedAspect = aspect;
    SetSizeZoom(wasWidest ? WidestZoom() : Cam()->OrthographicSize());
}

void Location::FitCamera() {
    if (!locationBound || !Cam()) return;
    const float w = locationBound->size.x;
    const float h = locationBound->size.y;
    const float s = LocationScreen::ScaleFactor();
    float size = 0;
    if (LocationScreen::IsIpad())
        size = h > w ? h / 2 : ((w + h) / 2) / s;
    else
        size = h < w ? (h / 2) / s : ((w + h) / 2) / s;
    locationCameraZoom = size - 0.2f;
    yFitOffset = (h / 2 - Cam()->OrthographicSize() + offsetBound.y) * 2;
    Cam()->SetOrthographicSize(locationCameraZoom);
    maxZoom = locationCameraZoom;
}

Vec2 Location::ClampMovePos(Vec2 p, float ortho) {
    if (!locationBound) return p;
    if (ortho < 0) ortho = Cam() ? Cam()->OrthographicSize() : 0;
    const float w = locationBound->size.x;
    const float h = locationBound->size.y;
    const float a = LocationScreen::CurrAspect();
    if (!dragOnlyYAxis) {
        const float right = offsetBound.x + w / 2 - ortho * a;
        const float left = offsetBound.x - w / 2 + ortho * a;
        if (p.x > right) {
            p.x = right;
            isMaxX = true;
        }
        // The left limit wins when the view is wider than the bounds.
        if (p.x < left) {
            p.x = left;
            isMinX = true;
        }
    }
    if (!dragOnlyXAxis) {
        const float screenHeight = Camera::ScreenSize().y;
        const float unitsPerPixel = screenHeight > 0 ? 2 * ortho / screenHeight : 0;
        const float top = offsetBound.y - yFitOffset + h / 2 - ortho + viewInsetTopPx * unitsPerPixel;
        const float bottom = offsetBound.y - yFitOffset - h / 2 + ortho - viewInsetBottomPx * unitsPerPixel;
        if (bottom > top)
            p.y = bottom;
        else
            p.y = std::clamp(p.y, bottom, top);
    }
    return p;
}

void Location::SetViewInsets(float topPx, float bottomPx) {
    viewInsetTopPx = std::max(0.f, topPx);
    viewInsetBottomPx = std::max(0.f, bottomPx);
}

Vec2 Location::PrepareClampedPosition(Vec2 p) {
    const Vec2 current = CameraPosition();
    if (dragOnlyXAxis) p.y = current.y;
    if (dragOnlyYAxis) p.x = current.x;
    return ClampMovePos(p);
}

void Location::SetCameraPosition(Vec2 p) {
    if (!Cam()) return;
    Cam()->GetTransform().SetWorldPosition(p);
    locationCameraPosition = lastMovePos = p;
}

Vec2 Location::ScreenToWorld(Vec2 screen) const {
    return Cam() ? Cam()->ScreenToWorldPoint(screen) : screen;
}

void Location::OnPointerDown(Vec2 screen) {
    if (!Cam()) return;
    const Vec2 world = ScreenToWorld(screen);
    isStartZoom = isZoomEnd = isDrag = isMaxX = isMinX = false;
    velocityToMove = 0;
    startDownPos = world;
    timeDown = Time::RealtimeSinceStartup();
    if (isUseMovableObjects && !isLockInput) {
        moveCurrentObj = RayOneObject(world, true);
        isJustMoveObject = moveCurrentObj && moveCurrentObj->isMovable;
    }
}

void Location::OnDrag(Vec2 screen) {
    if (!Cam()) return;
    if (moveCurrentObj) {
        moveCurrentObj->MoveObject(ScreenToWorld(screen));
        return;
    }
    if (isLockDrag || isCantDrag || isStartZoom || isZoomEnd || IsInputBlockedByTutorial()) return;
    if (isFitCamera && std::abs(locationCameraZoom - maxZoom) < 0.0001f) return;
    SetCameraPosition(PrepareClampedPosition(lastMovePos + (startDownPos - ScreenToWorld(screen))));
    isDrag = true;
}

void Location::OnPointerUp(Vec2 screen, bool dragging) {
    if (!Cam()) return;
    if (moveCurrentObj) {
        SelectLocationObject* grabbed = moveCurrentObj;
        moveCurrentObj = nullptr;
        isJustMoveObject = false;
        if (!grabbed->IsBeingDestroyed()) grabbed->EndMove();
        return;
    }
    if (dragging && !isDrag) return;
    if (!dragging && !isDrag) {
        // A tap. One that ends a pinch belongs to the pinch and selects nothing.
        if (!isLockInput && !isZooming && !isStartZoom && !isZoomEnd)
            RayOneObject(ScreenToWorld(screen), false);
        return;
    }
    const double pressed = Time::RealtimeSinceStartup() - timeDown;
    if (!dragOnlyYAxis || pressed <= 0) return;
    const Vec2 release = ScreenToWorld(screen);
    const float d = Vec2::Distance(startDownPos, release);
    float speed = static_cast<float>(d / pressed) * kFlingFactor;
    if (startDownPos.y < release.y) speed = -speed;
    velocityToMove = std::clamp(speed, -kFlingMax, kFlingMax);
}

void Location::Update() {
    FollowScreenAspect();
    // The mouse wheel zooms on a desktop: every frame with wheel steps is one zoom step.
    if (isCanZoom && lordControl && Cam() && !isLockInput && !IsInputBlockedByTutorial()) {
        const float wheel = lordControl->WheelUp().ReadValue().y;
        if (wheel != 0) SetSizeZoom(Cam()->OrthographicSize() - wheel * kWheelStep);
    }
    if (velocityToMove == 0 || !Cam() || !dragOnlyYAxis) return;
    const float dt = Time::DeltaTime();
    Vec2 p = CameraPosition();
    p.y += dt * velocityToMove;
    const float step = kFlingDamping * dt;
    velocityToMove =
        velocityToMove > 0 ? std::max(velocityToMove - step, 0.0f) : std::min(velocityToMove + step, 0.0f);
    SetCameraPosition(PrepareClampedPosition(p));
}

SelectLocationObject* Location::TopQualifying(Vec2 world, bool movableFilter, bool tutorialFilter,
                                              SelectLocationObject*& passed) const {
    std::array<Collider2D*, kQueryColliders> found{};
    const int count = Physics2D::OverlapPointAll(world, found);
    for (int i = 0; i < count; ++i) {
        GameObject& object = found[static_cast<std::size_t>(i)]->GetGameObject();
        SelectLocationObject* selectable = object.GetComponent<SelectLocationObject>();
        if (!selectable) {
            if (auto* extra = object.GetComponent<SelectLocationCollider>())
                selectable = extra->mainLocationObject;
        }
        if (!selectable) continue;
        // While a tutorial holds the input only what it shows can be taken.
        if (tutorialFilter && tutorial && !tutorial->IsTouchable(selectable->GetGameObject())) continue;
        if (i > 0 && passed && passed->isBreakNextSelect) return nullptr;
        const bool qualifies = !selectable->isLockSecondSelect &&
                               (!movableFilter || ((selectable->isMovable || selectable->isForceSelect) &&
                                                   selectable->IsCanMove()));
        if (!qualifies) {
            passed = selectable;
            continue;
        }
        passed = nullptr;
        return selectable;
    }
    return nullptr;
}

SelectLocationObject* Location::RayOneObject(Vec2 world, bool movableFilter) {
    SelectLocationObject* selectable = TopQualifying(world, movableFilter, true, prevLocationObject);
    if (!selectable) return nullptr;
    selectable->OnSelect(world);
    if (auto* hidden = dynamic_cast<HiddenLocationObject*>(selectable)) SelectHiddenObject(*hidden, false);
    return selectable;
}

HiddenLocationObject* Location::PeekTapObject(Vec2 world) const {
    SelectLocationObject* passed = prevLocationObject;
    auto* hidden = dynamic_cast<HiddenLocationObject*>(TopQualifying(world, false, false, passed));
    if (!hidden || hidden->IsInGoal()) return nullptr;
    return hidden->GetTapObject();
}

void Location::SelectHiddenObject(HiddenLocationObject& tapped, bool isForce) {
    if (tapped.IsInGoal()) return;
    HiddenLocationObject& object = *tapped.GetTapObject();
    if (onSelect.Count() == 0) return;
    bool accepted = false;
    onSelect.Invoke(object, isForce, accepted);
    if (accepted || isForce) {
        object.SetInGoal(true);
        stackSelectedObjects.push_back(&object);
        // A tutorial waiting for this object hears of it.
        for (HiddenLocationObject* taken : {&object, &tapped}) {
            if (auto* click = taken->GetGameObject().GetComponent<HelperTutorialClick>()) {
                click->ForceClick();
                break;
            }
        }
    }
}

HiddenLocationObject* Location::GetLastSelectionObject() {
    while (!stackSelectedObjects.empty()) {
        HiddenLocationObject* object = stackSelectedObjects.back();
        stackSelectedObjects.pop_back();
        if (hiddenEntity && hiddenEntity->CheckInPlaces(object->IDObject())) return object;
    }
    return nullptr;
}

void Location::InitZoom() {
    if (!isCanZoom || zoomHooked || !lordControl) return;
    zoomHooked = true;
    Connections().Add(
        lordControl->SecondaryTouchContact().started.Subscribe([this](const InputAction&) { StartZoom(); }));
    Connections().Add(
        lordControl->SecondaryTouchContact().canceled.Subscribe([this](const InputAction&) { EndZoom(); }));
    Connections().Add(
        lordControl->PrimaryTouchContact().canceled.Subscribe([this](const InputAction&) { EndZoom(); }));
    Connections().Add(lordControl->PrimaryTouchContact().started.Subscribe(
        [this](const InputAction&) { primaryFingerStart = lordControl->PrimaryFingerPos().ReadValue(); }));
}

void Location::StartZoom() {
    if (isZooming) return;
    isLockDrag = isLockInput = isStartZoom = true;
    StartRoutine(ZoomRoutine());
}

Routine Location::ZoomRoutine() {
    isZooming = true;
    bool first = true;
    float previous = 0;
    while (isZooming) {
        const Vec2 d =
            lordControl->PrimaryFingerPos().ReadValue() - lordControl->SecondFingerPos().ReadValue();
        const float distance = d.LengthSquared();
        if (!first && std::abs(distance - previous) > kPinchThreshold && Cam() &&
            !IsInputBlockedByTutorial()) {
            const float size = Cam()->OrthographicSize() + (distance > previous ? -kPinchStep : kPinchStep);
            SetSizeZoom(size);
        }
        first = false;
        previous = distance;
        co_await NextFrame();
    }
}

void Location::EndZoom() {
    if (!isZooming && !isStartZoom) return;
    isLockDrag = isLockInput = isZooming = false;
    isZoomEnd = true;
}

void Location::SetSizeZoom(float size) {
    if (!Cam()) return;
    size = std::clamp(size, minZoom, WidestZoom());
    Cam()->SetOrthographicSize(size);
    locationCameraZoom = size;
    SetCameraPosition(PrepareClampedPosition(CameraPosition()));
}

void Location::OnEnable() {
    if (!lordControl && (input || InputSystem::Current())) {
        lordControl = std::make_unique<LordControl>(input ? *input : *InputSystem::Current());
        InitZoom();
    }
    if (lordControl) lordControl->Enable();
    if (Cam()) {
        Cam()->GetTransform().SetWorldPosition(locationCameraPosition);
        Cam()->SetOrthographicSize(locationCameraZoom);
    }
}

void Location::OnDisable() {
    if (lordControl && isCanZoom) lordControl->Disable();
    if (Cam()) locationCameraPosition = Cam()->GetTransform().WorldPosition();
    if (secondCamera && secondCameraRef) secondCamera->SetEnabled(true);
}

void Location::OnDestroy() {
    if (!cameraTaken || !Cam()) return;
    Cam()->SetOrthographicSize(cameraSizeBefore);
    Cam()->GetTransform().SetWorldPosition(cameraPositionBefore);
}

}  // namespace tt
