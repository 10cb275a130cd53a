#pragma once
// The compass marker in the location. While the target is in view a hand bobs above it and a
// ring pulses around it; while it is out of view the hand waits at the edge of the view (inside
// its middle 80 %) and turns toward it. When the target is collected the marker hides and raises
// onCompleteUse, so the compass can point at the next one. It keeps the same size on the screen
// at every zoom.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/ObjectRef.h"

namespace tt {

template <typename T>
class FieldTable;
class HiddenLocationObject;
class SpriteRenderer;
class Transform;

class CompassPoint : public Component {
public:
    static void Describe(FieldTable<CompassPoint>& table);

    Transform* point = nullptr;  // the hand, a child that bobs and turns
    SpriteRenderer* view = nullptr;
    Transform* ring = nullptr;   // the highlight around the target (optional)
    float speedMove = 100;       // world units a second
    float sizeOnScreen = 0.09f;  // the hand's height as a share of the view's height
    float bobHeight = 0.45f;     // in hand heights

    Event<> onCompleteUse;

    void ArrowTo(HiddenLocationObject& target);
    void Hide();
    HiddenLocationObject* Target() const;

    // The exit point of the ray from `centre` along `direction` (normalised) out of the
    // rectangle of half-size `half` around `centre`; `centre` for a zero direction.
    static Vec2 EdgePoint(Vec2 centre, Vec2 direction, Vec2 half);
    // World bounds (centre and size) of the object's collider, or its position with size 1.
    static void TargetBounds(HiddenLocationObject& target, Vec2& centre, Vec2& size);

protected:
    void Update() override;
    void OnDisable() override;

private:
    // Marker, hand and ring for this frame; false when there is nothing to show.
    bool Follow(float dt);
    float Scale() const;

    HiddenLocationObject* target_ = nullptr;
    ObjectRef targetRef_;
    float offsetToTop_ = 0;
    bool isMoveUp_ = true;
    float pulse_ = 0;
};

}  // namespace tt
