/*
 * Leads the player to an object in the world with a hand and a ring. ArrowTo picks the target and
 * places the marker, and Update moves it each frame through Follow until the target is collected.
 * Follow compares a point above the object with the camera's view, then either bobs the hand there
 * or sends it to the edge. Target() checks targetRef_ before it gives out target_, because the
 * object can go away while the marker still holds the pointer.
 */
#include "hiddenobject/ui/bonus/CompassPoint.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"
#include "hiddenobject/world/HiddenLocationObject.h"

namespace tt {
namespace {

constexpr float kPi = 3.14159265f;
constexpr float kViewShare = 0.8f;  // the hand stays inside this share of the view
constexpr float kBobSpeed = 3;      // bob lengths a second, over a bob of 2 units
constexpr float kRingMargin = 1.35f;

// Goes at most maxStep toward `to` and lands on it exactly instead of passing it. From (0, 0) to
// (3, 4) with a step of 2 the length is 5 and the result (1.2, 1.6). The second test keeps a
// length near zero out of the division.
Vec2 MoveTowards(Vec2 from, Vec2 to, float maxStep) {
    const Vec2 d = to - from;
    const float length = std::sqrt(d.LengthSquared());
    if (length <= maxStep || length < 1e-6f) return to;
    return from + d * (maxStep / length);
}

}  // namespace

void CompassPoint::Describe(FieldTable<CompassPoint>& t) {
    t.Field("point", &CompassPoint::point);
    t.Field("view", &CompassPoint::view);
    t.Field("ring", &CompassPoint::ring);
    t.Field("speedMove", &CompassPoint::speedMove);
    t.Field("sizeOnScreen", &CompassPoint::sizeOnScreen);
    t.Field("bobHeight", &CompassPoint::bobHeight);
}

// Takes the nearer of the two walls along the ray. With half (8, 4) and direction (0.8, 0.6), tx
// is 10 and ty about 6.67, so the ray leaves through the top, about (5.33, 4) from the centre. A
// component near zero never reaches its wall, hence the infinity.
Vec2 CompassPoint::EdgePoint(Vec2 centre, Vec2 direction, Vec2 half) {
    constexpr float kInf = std::numeric_limits<float>::infinity();
    const float tx = std::abs(direction.x) < 1e-4f ? kInf : half.x / std::abs(direction.x);
    const float ty = std::abs(direction.y) < 1e-4f ? kInf : half.y / std::abs(direction.y);
    const float t = std::min(tx, ty);
    return t == kInf ? centre : centre + direction * t;
}

void CompassPoint::TargetBounds(HiddenLocationObject& object, Vec2& centre, Vec2& size) {
    centre = object.TRObj().WorldPosition();
    size = {1, 1};
    PolygonCollider2D* collider = object.ColliderObject();
    if (!collider) return;
    const Bounds2 local = collider->LocalBounds();
    if (local.Empty()) return;
    const Transform& t = collider->GetTransform();
    Vec2 lo{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 hi{std::numeric_limits<float>::lowest(), std::numeric_limits<float>::lowest()};
    // All four corners are transformed, since under a rotation any of them can be the outermost: a
    // unit square turned by 45 degrees gives a size of about 1.41 each way.
    for (Vec2 corner :
         {local.min, Vec2{local.max.x, local.min.y}, local.max, Vec2{local.min.x, local.max.y}}) {
        const Vec2 w = t.TransformPoint(corner);
        lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
        hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
    }
    centre = (lo + hi) / 2;
    size = hi - lo;
}

HiddenLocationObject* CompassPoint::Target() const {
    return targetRef_ ? target_ : nullptr;
}

void CompassPoint::ArrowTo(HiddenLocationObject& object) {
    target_ = &object;
    targetRef_ = ObjectRef(&object.GetGameObject());
    Vec2 centre, size;
    TargetBounds(object, centre, size);
    // The hand's finger tip is its origin: it touches the top of the object.
    offsetToTop_ = size.y / 2;
    GetGameObject().SetActive(true);
    GetTransform().SetWorldPosition({centre.x, centre.y + offsetToTop_});
    // A time step of 0 makes Follow snap to its place instead of gliding in from where the marker
    // was last.
    Follow(0);
}

void CompassPoint::Hide() {
    target_ = nullptr;
    targetRef_ = ObjectRef();
    GetGameObject().SetActive(false);
}

// Also covers a marker switched off from outside: it forgets its target, and once enabled again it
// does nothing until the next ArrowTo.
void CompassPoint::OnDisable() {
    target_ = nullptr;
    targetRef_ = ObjectRef();
}

// Turns the wanted share of the view into a scale for the hand. An orthographic size of 5 makes
// the view 10 units high; a share of 0.09 is 0.9 units, so a hand 3 units high gets scale 0.3.
float CompassPoint::Scale() const {
    const Camera* camera = Camera::Main();
    const float hand = view ? view->LocalSize().y : 1;
    if (!camera || hand <= 0) return 1;
    return 2 * camera->OrthographicSize() * sizeOnScreen / hand;
}

void CompassPoint::Update() {
    HiddenLocationObject* object = Target();
    if (!object) return;
    if (object->IsInGoal()) {
        // Hiding comes before the event: a listener may call ArrowTo for the next object, and a
        // later Hide would wipe that target.
        Hide();
        onCompleteUse.Invoke();
        return;
    }
    Follow(Time::DeltaTime());
}

bool CompassPoint::Follow(float dt) {
    HiddenLocationObject* object = Target();
    const Camera* camera = Camera::Main();
    if (!object || !camera) return false;
    const float scale = Scale();
    GetTransform().SetLocalScale({scale, scale});

    Vec2 centre, size;
    // The bounds are read again each frame, so the marker follows an object that moves;
    // offsetToTop_ stays as ArrowTo measured it.
    TargetBounds(*object, centre, size);
    const Vec2 aim{centre.x, centre.y + offsetToTop_};
    const Vec2 eye = camera->GetTransform().WorldPosition();
    const Vec2 half{camera->OrthographicSize() * camera->Aspect(), camera->OrthographicSize()};
    Vec2 d = aim - eye;
    const float length = std::sqrt(d.LengthSquared());
    d = length < 1e-5f ? Vec2{} : d / length;
    // This test uses the whole view, while the waiting place below uses only kViewShare of it, so
    // the hand glides between the two when the target enters or leaves.
    const bool inView = std::abs(aim.x - eye.x) <= half.x && std::abs(aim.y - eye.y) <= half.y;
    Transform& me = GetTransform();
    const float step = speedMove * dt;
    if (inView) {
        me.SetWorldPosition(dt > 0 ? MoveTowards(me.WorldPosition(), aim, step) : aim);
        if (point) {
            point->SetLocalRotation(0);
            // Bobs between its rest place and bobHeight hand heights above it.
            const float top = bobHeight * (view ? view->LocalSize().y : 1);
            // The speed grows with the bob height, so one way takes 2/3 of a second for a hand of
            // any size: a top of 0.9 gives a rate of 1.35.
            const float rate = kBobSpeed * top / 2;
            Vec2 p = point->LocalPosition();
            p = MoveTowards(p, {0, isMoveUp_ ? top : 0}, rate * dt);
            // MoveTowards lands exactly on the end of the bob, so these comparisons are met and
            // the direction turns.
            if (isMoveUp_ && p.y >= top) isMoveUp_ = false;
            if (!isMoveUp_ && p.y <= 0) isMoveUp_ = true;
            point->SetLocalPosition(p);
        }
    } else {
        const Vec2 edge = EdgePoint(eye, d, half * kViewShare);
        me.SetWorldPosition(dt > 0 ? MoveTowards(me.WorldPosition(), edge, step) : edge);
        if (point) {
            point->SetLocalPosition({0, 0});
            // The unturned hand points down, hence the 90: a target straight below gives -90 + 90
            // = 0, and one to the right gives 90.
            point->SetLocalRotation(std::atan2(d.y, d.x) * 180 / kPi + 90);
        }
        isMoveUp_ = true;
    }
    if (ring) {
        ring->GetGameObject().SetActive(inView);
        if (inView) {
            pulse_ += dt;
            const SpriteRenderer* ringView = ring->GetGameObject().GetComponent<SpriteRenderer>();
            const float ringSize = ringView ? std::max(ringView->LocalSize().x, 0.01f) : 1;
            // The ring is sized by the object's longer side and swells and shrinks by 8 % 1.2
            // times a second.
            const float wanted =
                std::max(size.x, size.y) * kRingMargin * (1 + 0.08f * std::sin(pulse_ * 2 * kPi * 1.2f));
            // Dividing by the marker's scale cancels it, so the ring fits the object and not the
            // zoom. A wanted size of 2.7 with a ring 3 units wide and scale 0.3 gives 3.
            const float local = wanted / (ringSize * scale);
            ring->SetWorldPosition(centre);
            ring->SetLocalScale({local, local});
        }
    }
    return true;
}

}  // namespace tt
