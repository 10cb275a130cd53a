/*
 * Controls the camera over a location and turns taps into selected objects. Pointer events either
 * move a grabbed object, pan the camera, or on a tap look for the object under the pointer and
 * offer it to the select listeners. Pinch, wheel and changes of screen shape go through one zoom
 * function, which clamps the size and then the position. The camera belongs to someone else: its
 * first state is recorded when it is taken and put back on destruction. The bounds' centre must be
 * known before the camera is clamped, hence the order in the start routine.
 */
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

// The raw pointer is stored together with a reference to its object, so that Cam() can return null
// once the camera is gone. Code here should reach the camera through Cam() and test it.
void Location::SetMain(Camera* camera) {
    mainCamera_ = camera;
    mainCameraRef_ = ObjectRef(camera ? &camera->GetGameObject() : nullptr);
}

Camera* Location::Cam() const {
    return mainCameraRef_ ? mainCamera_ : nullptr;
}
Location::~Location() = default;

void Location::Construct(TutorialController* t, GamePlayer* p, InputSystem* i) {
    tutorial_ = t;
    player_ = p;
    input_ = i;
}

void Location::Awake() {
    // A raycaster is added when the object has none, and an existing one is kept.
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
    // Every later clamp is measured from this centre, so it is read before the camera is taken or
    // moved.
    if (locationBound) offsetBound_ = locationBound->GetTransform().WorldPosition();
    if (Camera* camera = LocationScreen::MainCamera()) SetCamera(*camera);
    if (locationBound && Cam()) SetCameraPosition(PrepareClampedPosition(offsetBound_));
    if (isFitCamera && Cam()) FitCamera();
    co_await NextFrame();
    // The entity is fetched a frame later than the camera setup, so until then code that uses it
    // must expect null.
    if (player_) hiddenEntity_ = &player_->GetOneEntity<HiddenGameEntity>();
}

ScopedConnection Location::SubscribeSelect(SelectHandler handler) {
    return onSelect_.Subscribe(
        [handler = std::move(handler)](HiddenLocationObject& object, bool isForce, bool& accepted) {
            // Each handler overwrites the same answer, so with several subscribers the one called
            // last decides.
            accepted = handler(object, isForce);
        });
}

bool Location::IsInputBlockedByTutorial() const {
    return tutorial_ && tutorial_->IsInputBlocked();
}

Vec2 Location::CameraPosition() const {
    return Cam() ? Cam()->GetTransform().WorldPosition() : Vec2{};
}

void Location::SetCamera(Camera& camera) {
    // A location with a camera of its own switches the given one off and remembers it, to be
    // enabled again in OnDisable.
    if (useCamera && useCamera != &camera) {
        camera.SetEnabled(false);
        secondCamera_ = &camera;
        secondCameraRef_ = ObjectRef(&camera.GetGameObject());
        SetMain(useCamera);
    } else {
        SetMain(&camera);
    }
    // Recorded only for the first camera taken and before the zoom below changes it, because
    // OnDestroy restores these values.
    if (!cameraTaken_) {
        cameraTaken_ = true;
        cameraSizeBefore_ = Cam()->OrthographicSize();
        cameraPositionBefore_ = Cam()->GetTransform().WorldPosition();
    }
    if (maxZoom > 0) {
        if (locationBound) {
            // Bounds 80 high give a half of 40: a maximum zoom of 40 or more becomes 30, while 35
            // stays. With a half of 8, subtracting 10 would go below zero, so 8 is used.
            const float half = locationBound->size.y / 2;
            // The widest view must leave room to pan; a very small location keeps its whole height.
            if (maxZoom >= half) maxZoom = half - 10 > 0 ? half - 10 : half;
        }
        float size = maxZoom;
        if (isScaleZoom) size /= LocationScreen::ScaleFactor();
        // This also limits the view by the width of the bounds, which the height rule above
        // doesn't consider.
        Cam()->SetOrthographicSize(std::min(size, WidestZoom()));
    }
    locationCameraZoom_ = Cam()->OrthographicSize();
    locationCameraPosition_ = lastMovePos_ = Cam()->GetTransform().WorldPosition();
    appliedAspect_ = LocationScreen::CurrAspect();
    InitZoom();
}

// A view no wider than the bounds, so that a wide screen shows the location edge to edge rather
// than beside an empty strip; a fitted location shows itself whole instead.
float Location::WidestZoom(float aspect) const {
    float widest = maxZoom;
    // Half the visible width is the orthographic size times the aspect. Bounds 40 wide on a screen
    // with aspect 2 therefore allow a size of 10 at most.
    if (locationBound && !isFitCamera && aspect > 0)
        widest = std::min(widest, locationBound->size.x / 2 / aspect);
    // The minimum zoom wins over the width limit. This keeps the range valid for the clamp in
    // SetSizeZoom.
    return std::max(minZoom, widest);
}

float Location::WidestZoom() const {
    return WidestZoom(LocationScreen::CurrAspect());
}

void Location::FollowScreenAspect() {
    const float aspect = LocationScreen::CurrAspect();
    if (!Cam() || std::abs(aspect - appliedAspect_) < 1e-4f) return;
    // The widest view stays the widest on the new screen; a closer one keeps its size.
    const bool wasWidest = Cam()->OrthographicSize() >= WidestZoom(appliedAspect_) - 1e-3f;
    // Stored only after the old aspect has served to decide whether the view was at its widest. It
    // also stops this branch from running again until the screen changes once more.
    appliedAspect_ = aspect;
    SetSizeZoom(wasWidest ? WidestZoom() : Cam()->OrthographicSize());
}

// Picks an orthographic size from the bounds and the screen's scale. On a screen that is not an
// iPad, bounds 30 by 20 with a scale of 1 give 20 / 2 = 10, less the margin of 0.2, thus 9.8.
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
    locationCameraZoom_ = size - 0.2f;
    // Uses the camera's size from before the fit, so it must run before the next line sets the new
    // one. For bounds 20 high centred at y = 0 and an old size of 8 the offset is (10 - 8) * 2 =
    // 4, which lowers both vertical limits in ClampMovePos.
    yFitOffset_ = (h / 2 - Cam()->OrthographicSize() + offsetBound_.y) * 2;
    Cam()->SetOrthographicSize(locationCameraZoom_);
    // The fitted size becomes the widest zoom, and OnDrag refuses to pan while the view is at that
    // size.
    maxZoom = locationCameraZoom_;
}

Vec2 Location::ClampMovePos(Vec2 p, float ortho) {
    if (!locationBound) return p;
    // A negative size means the camera's current one.
    if (ortho < 0) ortho = Cam() ? Cam()->OrthographicSize() : 0;
    const float w = locationBound->size.x;
    const float h = locationBound->size.y;
    const float a = LocationScreen::CurrAspect();
    if (!dragOnlyYAxis) {
        // The camera's centre must stay half a view away from each side. Bounds 40 wide around x =
        // 0 with size 5 and aspect 2 allow x from -10 to 10.
        const float right = offsetBound_.x + w / 2 - ortho * a;
        const float left = offsetBound_.x - w / 2 + ortho * a;
        if (p.x > right) {
            p.x = right;
            isMaxX_ = true;
        }
        // The left limit wins when the view is wider than the bounds.
        if (p.x < left) {
            p.x = left;
            isMinX_ = true;
        }
    }
    if (!dragOnlyXAxis) {
        const float screenHeight = Camera::ScreenSize().y;
        // Insets are given in pixels and widen the vertical range, so the location's edge can be
        // drawn clear of them. With size 5 on a screen 1000 pixels high, an inset of 100 pixels
        // adds 1 unit.
        const float unitsPerPixel = screenHeight > 0 ? 2 * ortho / screenHeight : 0;
        const float top = offsetBound_.y - yFitOffset_ + h / 2 - ortho + viewInsetTopPx_ * unitsPerPixel;
        const float bottom =
            offsetBound_.y - yFitOffset_ - h / 2 + ortho - viewInsetBottomPx_ * unitsPerPixel;
        // The limits cross when the view is taller than the range, and std::clamp requires them in
        // order, so this case is handled apart and the bottom limit wins.
        if (bottom > top)
            p.y = bottom;
        else
            p.y = std::clamp(p.y, bottom, top);
    }
    return p;
}

// Negative insets count as zero. The camera isn't moved here; the new values take effect at the
// next clamp.
void Location::SetViewInsets(float topPx, float bottomPx) {
    viewInsetTopPx_ = std::max(0.f, topPx);
    viewInsetBottomPx_ = std::max(0.f, bottomPx);
}

Vec2 Location::PrepareClampedPosition(Vec2 p) {
    const Vec2 current = CameraPosition();
    // The locked axis keeps the camera's present coordinate. ClampMovePos then skips the
    // horizontal limits for vertical dragging, and the vertical limits for horizontal dragging.
    if (dragOnlyXAxis) p.y = current.y;
    if (dragOnlyYAxis) p.x = current.x;
    return ClampMovePos(p);
}

void Location::SetCameraPosition(Vec2 p) {
    if (!Cam()) return;
    Cam()->GetTransform().SetWorldPosition(p);
    // The drag continues from `lastMovePos_`, so every move of the camera has to update it too, or
    // the next drag would jump.
    locationCameraPosition_ = lastMovePos_ = p;
}

Vec2 Location::ScreenToWorld(Vec2 screen) const {
    return Cam() ? Cam()->ScreenToWorldPoint(screen) : screen;
}

void Location::OnPointerDown(Vec2 screen) {
    if (!Cam()) return;
    const Vec2 world = ScreenToWorld(screen);
    // A new press clears what the last gesture left behind, including the marks of a finished
    // pinch that keep blocking drags and taps until now.
    isStartZoom_ = isZoomEnd_ = isDrag_ = isMaxX_ = isMinX_ = false;
    // Touching the screen stops a view that is still gliding.
    velocityToMove_ = 0;
    startDownPos_ = world;
    timeDown_ = Time::RealtimeSinceStartup();
    if (isUseMovableObjects && !isLockInput_) {
        // The search also selects what it finds, so a movable object reacts on the press and not
        // on the release.
        moveCurrentObj_ = RayOneObject(world, true);
        isJustMoveObject_ = moveCurrentObj_ && moveCurrentObj_->isMovable;
    }
}

void Location::OnDrag(Vec2 screen) {
    if (!Cam()) return;
    // A grabbed object takes the whole gesture, and the camera stays still until the release.
    if (moveCurrentObj_) {
        moveCurrentObj_->MoveObject(ScreenToWorld(screen));
        return;
    }
    if (isLockDrag_ || isCantDrag || isStartZoom_ || isZoomEnd_ || IsInputBlockedByTutorial()) return;
    if (isFitCamera && std::abs(locationCameraZoom_ - maxZoom) < 0.0001f) return;
    // Keeps the pressed world point under the finger. With the camera at x = 0 and the press at 5,
    // a finger now over 3 moves the camera to 0 + (5 - 3) = 2, where the finger is over 5 again.
    SetCameraPosition(PrepareClampedPosition(lastMovePos_ + (startDownPos_ - ScreenToWorld(screen))));
    isDrag_ = true;
}

void Location::OnPointerUp(Vec2 screen, bool dragging) {
    if (!Cam()) return;
    if (moveCurrentObj_) {
        SelectLocationObject* grabbed = moveCurrentObj_;
        // The grab is forgotten before EndMove is called, and an object already being destroyed is
        // not told.
        moveCurrentObj_ = nullptr;
        isJustMoveObject_ = false;
        if (!grabbed->IsBeingDestroyed()) grabbed->EndMove();
        return;
    }
    // The pointer was dragged but the camera did not pan, for instance because dragging was
    // locked. This counts neither as a tap nor as a glide.
    if (dragging && !isDrag_) return;
    if (!dragging && !isDrag_) {
        // A tap. One that ends a pinch belongs to the pinch and selects nothing.
        if (!isLockInput_ && !isZooming_ && !isStartZoom_ && !isZoomEnd_)
            RayOneObject(ScreenToWorld(screen), false);
        return;
    }
    const double pressed = Time::RealtimeSinceStartup() - timeDown_;
    // Only locations dragged vertically glide on, and a press of no measurable length would divide
    // by zero below.
    if (!dragOnlyYAxis || pressed <= 0) return;
    const Vec2 release = ScreenToWorld(screen);
    const float d = Vec2::Distance(startDownPos_, release);
    float speed = static_cast<float>(d / pressed) * kFlingFactor;
    if (startDownPos_.y < release.y) speed = -speed;
    velocityToMove_ = std::clamp(speed, -kFlingMax, kFlingMax);
}

void Location::Update() {
    FollowScreenAspect();
    // The mouse wheel zooms on a desktop: every frame with wheel steps is one zoom step.
    if (isCanZoom && lordControl_ && Cam() && !isLockInput_ && !IsInputBlockedByTutorial()) {
        const float wheel = lordControl_->WheelUp().ReadValue().y;
        // A positive wheel value lowers the size and so brings the view closer.
        if (wheel != 0) SetSizeZoom(Cam()->OrthographicSize() - wheel * kWheelStep);
    }
    // Nothing below runs unless the view of a vertically dragged location is still gliding.
    if (velocityToMove_ == 0 || !Cam() || !dragOnlyYAxis) return;
    const float dt = Time::DeltaTime();
    Vec2 p = CameraPosition();
    p.y += dt * velocityToMove_;
    const float step = kFlingDamping * dt;
    // Braking stops at zero and never reverses the glide. At the top speed of 20 with a damping of
    // 20, the view comes to rest after one second.
    velocityToMove_ =
        velocityToMove_ > 0 ? std::max(velocityToMove_ - step, 0.0f) : std::min(velocityToMove_ + step, 0.0f);
    SetCameraPosition(PrepareClampedPosition(p));
}

// Goes through up to ten colliders at the point, in the order the physics query gives them, and
// returns the first object that qualifies. `passed` goes in and out: it holds the last object that
// was skipped, and a hit clears it.
SelectLocationObject* Location::TopQualifying(Vec2 world, bool movableFilter, bool tutorialFilter,
                                              SelectLocationObject*& passed) const {
    std::array<Collider2D*, kQueryColliders> found{};
    const int count = Physics2D::OverlapPointAll(world, found);
    for (int i = 0; i < count; ++i) {
        GameObject& object = found[static_cast<std::size_t>(i)]->GetGameObject();
        SelectLocationObject* selectable = object.GetComponent<SelectLocationObject>();
        if (!selectable) {
            // A collider without a selectable object of its own may stand in for one elsewhere.
            if (auto* extra = object.GetComponent<SelectLocationCollider>())
                selectable = extra->mainLocationObject;
        }
        if (!selectable) continue;
        // While a tutorial holds the input only what it shows can be taken.
        if (tutorialFilter && tutorial_ && !tutorial_->IsTouchable(selectable->GetGameObject())) continue;
        // A skipped object can forbid selecting anything behind it. The first collider is exempt,
        // since `passed` may still hold an object from an earlier call.
        if (i > 0 && passed && passed->isBreakNextSelect) return nullptr;
        // With the movable filter an object must be movable or force-selected, and must also be
        // able to move at present. A lock on second selection rules it out in both modes.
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
    // The member is handed over directly, so the skipped object is remembered from one call to the
    // next.
    SelectLocationObject* selectable = TopQualifying(world, movableFilter, true, prevLocationObject_);
    if (!selectable) return nullptr;
    selectable->OnSelect(world);
    if (auto* hidden = dynamic_cast<HiddenLocationObject*>(selectable)) SelectHiddenObject(*hidden, false);
    return selectable;
}

HiddenLocationObject* Location::PeekTapObject(Vec2 world) const {
    // Works on a copy, so looking leaves the state of real taps unchanged. It also ignores the
    // tutorial filter and selects nothing.
    SelectLocationObject* passed = prevLocationObject_;
    auto* hidden = dynamic_cast<HiddenLocationObject*>(TopQualifying(world, false, false, passed));
    if (!hidden || hidden->IsInGoal()) return nullptr;
    return hidden->GetTapObject();
}

// Offers the innermost uncollected object to the listeners and records it as collected when they
// accept it. A forced selection is recorded whatever they answer, but without any listener even
// that does nothing.
void Location::SelectHiddenObject(HiddenLocationObject& tapped, bool isForce) {
    if (tapped.IsInGoal()) return;
    HiddenLocationObject& object = *tapped.GetTapObject();
    if (onSelect_.Count() == 0) return;
    bool accepted = false;
    onSelect_.Invoke(object, isForce, accepted);
    if (accepted || isForce) {
        object.SetInGoal(true);
        stackSelectedObjects_.push_back(&object);
        // A tutorial waiting for this object hears of it.
        for (HiddenLocationObject* taken : {&object, &tapped}) {
            // The nested object is tried before the one that was tapped, and the loop ends after
            // the first click so that the tutorial advances only once.
            if (auto* click = taken->GetGameObject().GetComponent<HelperTutorialClick>()) {
                click->ForceClick();
                break;
            }
        }
    }
}

// Takes objects off the stack from the newest back until one is still among the entity's places.
// Those passed on the way are dropped for good, and the returned one leaves the stack as well.
HiddenLocationObject* Location::GetLastSelectionObject() {
    while (!stackSelectedObjects_.empty()) {
        HiddenLocationObject* object = stackSelectedObjects_.back();
        stackSelectedObjects_.pop_back();
        if (hiddenEntity_ && hiddenEntity_->CheckInPlaces(object->IDObject())) return object;
    }
    return nullptr;
}

void Location::InitZoom() {
    // Both SetCamera and OnEnable call this, since either may come first. The flag prevents a
    // second set of subscriptions, which would handle each touch twice.
    if (!isCanZoom || zoomHooked_ || !lordControl_) return;
    zoomHooked_ = true;
    Connections().Add(
        lordControl_->SecondaryTouchContact().started.Subscribe([this](const InputAction&) { StartZoom(); }));
    Connections().Add(
        lordControl_->SecondaryTouchContact().canceled.Subscribe([this](const InputAction&) { EndZoom(); }));
    // Lifting either finger ends the pinch.
    Connections().Add(
        lordControl_->PrimaryTouchContact().canceled.Subscribe([this](const InputAction&) { EndZoom(); }));
    Connections().Add(lordControl_->PrimaryTouchContact().started.Subscribe(
        [this](const InputAction&) { primaryFingerStart_ = lordControl_->PrimaryFingerPos().ReadValue(); }));
}

void Location::StartZoom() {
    if (isZooming_) return;
    // Panning and taps are locked at once, before the routine starts, so the first finger can't
    // drag the view during the pinch.
    isLockDrag_ = isLockInput_ = isStartZoom_ = true;
    StartRoutine(ZoomRoutine());
}

Routine Location::ZoomRoutine() {
    isZooming_ = true;
    bool first = true;
    float previous = 0;
    while (isZooming_) {
        const Vec2 d =
            lordControl_->PrimaryFingerPos().ReadValue() - lordControl_->SecondFingerPos().ReadValue();
        const float distance = d.LengthSquared();
        // The first pass only records a distance, as there is nothing to compare it with. The
        // threshold applies to squared pixels: fingers 100 apart must spread to about 110 in one
        // frame (12100 - 10000 = 2100), while from 500 to 502 is already enough (2004).
        if (!first && std::abs(distance - previous) > kPinchThreshold && Cam() &&
            !IsInputBlockedByTutorial()) {
            const float size = Cam()->OrthographicSize() + (distance > previous ? -kPinchStep : kPinchStep);
            SetSizeZoom(size);
        }
        first = false;
        // Updated every frame, so slow movements don't add up to a step.
        previous = distance;
        co_await NextFrame();
    }
}

void Location::EndZoom() {
    // Ordinary finger lifts arrive here too and must not mark a pinch as ended.
    if (!isZooming_ && !isStartZoom_) return;
    // Clearing the flag is what stops the routine, which sees it when it resumes on the next
    // frame.
    isLockDrag_ = isLockInput_ = isZooming_ = false;
    isZoomEnd_ = true;
}

void Location::SetSizeZoom(float size) {
    if (!Cam()) return;
    size = std::clamp(size, minZoom, WidestZoom());
    Cam()->SetOrthographicSize(size);
    locationCameraZoom_ = size;
    // The position limits depend on the size, so the position is clamped after the new size is
    // set. Zooming out near an edge therefore pushes the camera inward.
    SetCameraPosition(PrepareClampedPosition(CameraPosition()));
}

void Location::OnEnable() {
    if (!lordControl_ && (input_ || InputSystem::Current())) {
        // The controls are created once and survive disabling. The injected input has priority
        // over the current global one.
        lordControl_ = std::make_unique<LordControl>(input_ ? *input_ : *InputSystem::Current());
        InitZoom();
    }
    if (lordControl_) lordControl_->Enable();
    // Brings back the view this location had when it was disabled, as the camera may have been
    // moved since. On the first enable there may be no camera yet.
    if (Cam()) {
        Cam()->GetTransform().SetWorldPosition(locationCameraPosition_);
        Cam()->SetOrthographicSize(locationCameraZoom_);
    }
}

void Location::OnDisable() {
    if (lordControl_ && isCanZoom) lordControl_->Disable();
    // Only the position is read back here; the size is already kept up to date by each zoom.
    if (Cam()) locationCameraPosition_ = Cam()->GetTransform().WorldPosition();
    if (secondCamera_ && secondCameraRef_) secondCamera_->SetEnabled(true);
}

void Location::OnDestroy() {
    // Nothing is restored if no camera was ever taken or if it no longer exists.
    if (!cameraTaken_ || !Cam()) return;
    Cam()->SetOrthographicSize(cameraSizeBefore_);
    Cam()->GetTransform().SetWorldPosition(cameraPositionBefore_);
}

}  // namespace tt
