#pragma once
// A findable object of a location: a sprite (or an animated view) with a polygon collider and an
// object id. When selected it flies in two legs (a short rise tilted toward the slot, then the
// way to the slot while shrinking to the slot's icon size) into its slot of the in-level screen
// and disappears there. Some objects walk along waypoints while they wait to be found.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "hiddenobject/model/enums/DirectionMove.h"
#include "hiddenobject/world/SelectLocationObject.h"

namespace tt {

template <typename T>
class FieldTable;
class PlaceObject;
class PolygonCollider2D;
class SpriteRenderer;
class Sprite;
class Transform;
class WayPoint;
struct MoveObject;

// Walk settings of a hidden object.
struct Movement {
    static void Describe(FieldTable<Movement>& table);
    bool isMove = false;
    float speed = 0;  // world units per second
    WayPoint* startPoint = nullptr;
};

class HiddenLocationObject : public SelectLocationObject {
public:
    static void Describe(FieldTable<HiddenLocationObject>& table);

    Event<> onCompleteFly;

    // Called once the in-level screen reserved `slot` for this object.
    void FlyTo(PlaceObject& slot);
    // The reservation moved to another slot while the object is still in the air.
    void Retarget(PlaceObject& slot);
    // Flight or walk for this frame (the object set calls it every frame).
    void TickObject();
    // Back into the location where it was (or last walked), as it was.
    void Restart();
    // The innermost nested object that is not collected yet (this one when none).
    HiddenLocationObject* GetTapObject();
    void SetId(int id) { idObject = id; }
    void OnSelect(Vec2 position) override;

    virtual SpriteRenderer* GetView();
    // Size of the view in the object's own units (the object's scale not applied).
    virtual Vec2 GetSizeView();
    // The picture shown in slots and goals.
    virtual Sprite GetPreviewSprite();
    // Shows the walk toward `direction`; false when the view has nothing to change.
    virtual bool ChangeDirection(DirectionMove direction);

    int IDObject() const { return idObject; }
    int IDSpawn() const { return idSpawn_; }
    // Also renames the object to its name followed by "_" and the number.
    void SetIDSpawn(int spawn);
    const tt::MoveObject* GetMoveObject() const { return moveObject_; }
    void SetMoveObject(const tt::MoveObject* move) { moveObject_ = move; }
    bool IsInGoal() const { return isInGoal_; }
    void SetInGoal(bool inGoal) { isInGoal_ = inGoal; }
    // Landed in its slot (shown there as an icon).
    bool IsClickedToGoal() const { return isClickedToGoal_; }
    bool IsFlying() const { return targetFly_ != nullptr; }
    Transform& TRObj() const;
    PolygonCollider2D* ColliderObject();
    HiddenLocationObject* InnerObject() const { return innerObject_; }
    const Movement& Moving() const { return moving; }
    Movement& Moving() { return moving; }
    float FactorSpeed() const { return factorSpeed_; }
    Vec2 InitPosition() const { return initPosition_; }

protected:
    void Start() override;
    void OnDestroy() override;

    int idObject = 0;
    Movement moving;

private:
    void EnsureStarted();
    void TickFlight();
    void MoveByWayPoints();
    void Land();
    // The slot's icon centre and size in the world of the camera that draws the location.
    bool SlotInWorld(Vec2& position, Vec2& size) const;
    void LeaveOverlay();

    bool started_ = false;
    Vec2 targetFlyPosition_;
    Vec2 currentPos_;
    PlaceObject* targetFly_ = nullptr;
    float distStart_ = 0;
    Vec2 startScale_{1, 1};
    SpriteRenderer* view_ = nullptr;
    bool viewLooked_ = false;
    Vec2 firstUpPoint_;
    bool isFirstPoint_ = false;
    float factorSpeed_ = 1;
    Vec2 initPosition_;
    float initZ_ = 0;
    Vec2 initScale_{1, 1};
    int viewLayer_ = 0;
    int viewOrder_ = 0;
    HiddenLocationObject* innerObject_ = nullptr;
    WayPoint* currentMovePoint_ = nullptr;
    bool isClickedToGoal_ = false;
    DirectionMove lastDirection_ = DirectionMove::none;
    PolygonCollider2D* colliderObject_ = nullptr;
    int idSpawn_ = 0;
    std::string baseName_;
    const tt::MoveObject* moveObject_ = nullptr;
    bool isInGoal_ = false;
};

}  // namespace tt
