#pragma once
// The root component of a location. While the location is loaded it owns the main camera: it
// fits the camera to the bounds, pans it by dragging (with fling inertia on vertical-only
// locations), zooms by pinching (and by the mouse wheel on a desktop), keeps the view inside the
// bounds, and turns a tap into the selection of the topmost qualifying object under the finger,
// which it hands to the in-level screen through onSelectHiddenObject. It also keeps the stack of
// collected objects that the return-slot booster undoes.
//
// Pointer events come from the event system: a LocationRaycaster on the same object answers for
// every point the interface does not cover. Positions are screen pixels (origin top-left, y
// down); the event system's dragging flag decides tap versus drag.
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/ObjectRef.h"

namespace tt {

template <typename T>
class FieldTable;
class AreaLocationView;
class Camera;
class GamePlayer;
class HiddenGameEntity;
class HiddenLocationObject;
class InputSystem;
class LocationObjects;
class LordControl;
class SelectLocationObject;
class TutorialController;

class Location : public Component, public IPointerDownHandler, public IPointerUpHandler, public IDragHandler {
public:
    using SelectHandler = std::function<bool(HiddenLocationObject&, bool isForce)>;

    static void Describe(FieldTable<Location>& table);

    Location();
    ~Location() override;

    // Designer settings.
    bool isFitCamera = false;
    bool dragOnlyXAxis = false;
    bool dragOnlyYAxis = false;
    bool isUseMovableObjects = false;
    bool isCantDrag = false;
    float minZoom = 0;  // the closest view (orthographic half-height)
    float maxZoom = 0;  // the widest view
    bool isCanZoom = false;
    bool isScaleZoom = false;
    Camera* useCamera = nullptr;
    AreaLocationView* locationBound = nullptr;
    LocationObjects* locationObjects = nullptr;

    // Injection: every pointer may be null (a location shown on its own).
    void Construct(TutorialController* tutorial, GamePlayer* player, InputSystem* input);

    // The in-level screen's selection handler; it answers whether it took the object (with several,
    // the last one subscribed answers).
    ScopedConnection SubscribeSelect(SelectHandler handler);

    // From the event system (the location's raycaster puts it under every pointer the interface
    // does not take).
    void OnPointerDown(PointerEventData& data) override;
    void OnDrag(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

    void OnPointerDown(Vec2 screenPosition);
    void OnDrag(Vec2 screenPosition);
    void OnPointerUp(Vec2 screenPosition, bool eventSystemDragging);

    // The topmost qualifying object under the world point, selected; null when none.
    SelectLocationObject* RayOneObject(Vec2 worldPoint, bool movableFilter);
    // The hidden object a tap at the world point would select, found the same way but changing
    // nothing; null when the tap would select none.
    HiddenLocationObject* PeekTapObject(Vec2 worldPoint) const;
    void SelectHiddenObject(HiddenLocationObject& object, bool isForce);
    HiddenLocationObject* GetLastSelectionObject();
    void ClearStackSelected() { stackSelectedObjects_.clear(); }
    bool IsSelectedStackFill() const { return !stackSelectedObjects_.empty(); }

    void SetCamera(Camera& camera);
    void FitCamera();
    // Screen pixels along the top and the bottom that the interface covers. The camera may move
    // that far past the bounds, so that every object can be brought into the open part of the view.
    void SetViewInsets(float topPx, float bottomPx);
    // Clamps a camera position into the bounds for a view of half-height `ortho` (< 0: current).
    Vec2 ClampMovePos(Vec2 position, float ortho = -1);
    Vec2 PrepareClampedPosition(Vec2 position);
    void SetCameraPosition(Vec2 position);
    void SetSizeZoom(float size);
    // The widest view allowed on this screen: maxZoom, or less when the screen is so wide that the
    // view would outgrow the bounds' width (never below minZoom).
    float WidestZoom() const;

    LocationObjects* GetLocationObjects() const { return locationObjects; }
    AreaLocationView* LocationBound() const { return locationBound; }
    Camera* MainCamera() const { return Cam(); }
    float MaxZoom() const { return maxZoom; }
    bool IsLockDrag() const { return isLockDrag_; }
    bool IsLockInput() const { return isLockInput_; }
    bool IsMaxX() const { return isMaxX_; }
    bool IsMinX() const { return isMinX_; }
    bool IsDrag() const { return isDrag_; }
    float YFitOffset() const { return yFitOffset_; }
    Vec2 CameraPosition() const;
    bool IsReady() const { return Cam() != nullptr; }
    bool IsInputBlockedByTutorial() const;
    std::size_t CountSelected() const { return stackSelectedObjects_.size(); }

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    // The one walk over the colliders under a world point, topmost first, that taps and their previews
    // share: the first selectable that qualifies (movable, with movableFilter; shown by the tutorial,
    // with tutorialFilter), or null when an object marked isBreakNextSelect was passed over above it.
    // `passed` is the last object passed over, carried from one query to the next.
    SelectLocationObject* TopQualifying(Vec2 worldPoint, bool movableFilter, bool tutorialFilter,
                                        SelectLocationObject*& passed) const;
    Routine StartLocation();
    Routine ZoomRoutine();
    void InitZoom();
    float WidestZoom(float aspect) const;
    // After the window changed shape: the zoom and position fit the new screen.
    void FollowScreenAspect();
    void StartZoom();
    void EndZoom();
    Vec2 ScreenToWorld(Vec2 screen) const;
    void SetMain(Camera* camera);
    // The camera while it exists (it may be destroyed before the location, as at the end of a scene).
    Camera* Cam() const;

    TutorialController* tutorial_ = nullptr;
    GamePlayer* player_ = nullptr;
    HiddenGameEntity* hiddenEntity_ = nullptr;
    InputSystem* input_ = nullptr;
    Event<HiddenLocationObject&, bool /*isForce*/, bool& /*accepted*/> onSelect_;

    Camera* mainCamera_ = nullptr;
    ObjectRef mainCameraRef_;
    Camera* secondCamera_ = nullptr;
    ObjectRef secondCameraRef_;
    Vec2 lastMovePos_;
    Vec2 startDownPos_;
    bool isDrag_ = false;
    std::unique_ptr<LordControl> lordControl_;
    bool zoomHooked_ = false;
    bool isZooming_ = false;
    bool isStartZoom_ = false;
    bool isZoomEnd_ = false;
    Vec2 primaryFingerStart_;
    Vec2 locationCameraPosition_;
    float locationCameraZoom_ = 0;
    float appliedAspect_ = 0;  // the screen aspect the view was last fitted to
    float yFitOffset_ = 0;
    float viewInsetTopPx_ = 0;
    float viewInsetBottomPx_ = 0;
    bool isMaxX_ = false;
    bool isMinX_ = false;
    double timeDown_ = 0;
    bool isJustMoveObject_ = false;
    SelectLocationObject* moveCurrentObj_ = nullptr;
    SelectLocationObject* prevLocationObject_ = nullptr;
    float velocityToMove_ = 0;
    Vec2 offsetBound_;
    float cameraSizeBefore_ = 0;
    Vec2 cameraPositionBefore_;
    bool cameraTaken_ = false;
    std::vector<HiddenLocationObject*> stackSelectedObjects_;
    bool isLockDrag_ = false;
    bool isLockInput_ = false;
};

}  // namespace tt
