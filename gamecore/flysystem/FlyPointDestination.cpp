/*
 * Moves a target to this point one step per frame in a coroutine, then passes it on to nextPoint
 * and after that to continuePoint. Only the MoveToHere type moves the target here; with
 * RotateAround the loop just watches it until it is at the point or no longer drawn. Object
 * references are tested after each wait, since the objects may be gone by then.
 */
#include "gamecore/flysystem/FlyPointDestination.h"

#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/ObjectRef.h"

namespace tt {

namespace {
constexpr float kRadToDeg = 57.29577951308232f;

float SquaredDistance(Vec2 a, Vec2 b) {
    const float dx = a.x - b.x, dy = a.y - b.y;
    return dx * dx + dy * dy;
}
}  // namespace

void FlyPointDestination::Describe(FieldTable<FlyPointDestination>& t) {
    t.Enum("flyType", &FlyPointDestination::flyType,
           {{"RotateAround", FlyType::RotateAround}, {"MoveToHere", FlyType::MoveToHere}});
    t.Field("speed", &FlyPointDestination::speed);
    t.Field("isRotateToTarget", &FlyPointDestination::isRotateToTarget);
    t.Field("offsetRotateMoveTo", &FlyPointDestination::offsetRotateMoveTo);
    t.Field("nextPoint", &FlyPointDestination::nextPoint);
}

Transform& FlyPointDestination::PointTransform() const {
    return GetGameObject().GetTransform();
}

float FlyPointDestination::ScaledSpeed() const {
    // Units per frame: a speed of 300 with a frame of 0.02 s gives a step of 6.
    return speed * Time::DeltaTime();
}

bool FlyPointDestination::IsDrawn(const Transform& target) {
    const GameObject& object = target.GetGameObject();
    const auto* renderer = object.GetComponent<SpriteRenderer>();
    // A target without a sprite renderer counts as drawn, so only reaching the point ends its
    // flight.
    if (!renderer) return true;
    return renderer->Enabled() && object.ActiveInHierarchy();
}

Routine FlyPointDestination::FlyRoutine(Transform& target, FlyPointDestination* continuePoint,
                                        std::function<void(float)> onTick) {
    const ObjectRef targetRef(&target.GetGameObject());
    const ObjectRef pointRef(&GetGameObject());
    const ObjectRef continueRef(continuePoint ? &continuePoint->GetGameObject() : nullptr);
    const float full = SquaredDistance(PointTransform().WorldPosition(), target.WorldPosition());
    float fraction = 0;
    for (bool first = true;; first = false) {
        // Tested before anything is read from either object; if one is gone, the following points
        // are skipped too.
        if (!targetRef || !pointRef) co_return;
        const Vec2 point = PointTransform().WorldPosition();
        // Measured in squared distances: from 10 units away full is 100, and at 5 units progress
        // is 75, a fraction of 0.75.
        const float progress = full - SquaredDistance(point, target.WorldPosition());
        // Passes on the fraction of the previous pass, so the first pass has nothing to report and
        // the value stays below 1.
        if (!first && onTick) onTick(fraction);
        // A target that starts on the point leaves here, before the division by a full of 0.
        if (progress >= full || !IsDrawn(target)) break;
        fraction = progress / full;
        if (flyType == FlyType::MoveToHere) {
            const Vec2 from = target.WorldPosition();
            const Vec2 way{point.x - from.x, point.y - from.y};
            if (isRotateToTarget) {
                const float angle = way.x == 0 && way.y == 0 ? 0 : std::atan2(way.y, way.x) * kRadToDeg;
                target.SetLocalRotation(angle + offsetRotateMoveTo);
            }
            const float step = ScaledSpeed();
            const float left = std::sqrt(way.x * way.x + way.y * way.y);
            // The last step lands on the point instead of passing it, which lets the arrival test
            // above succeed. It also takes the case of no distance left, keeping the divisions
            // below away from zero.
            if (left <= step) {
                target.SetWorldPosition(point);
            } else {
                target.SetWorldPosition({from.x + way.x / left * step, from.y + way.y / left * step});
            }
        }
        co_await NextFrame();
    }
    if (nextPoint && pointRef) co_await nextPoint->FlyRoutine(target, nullptr, nullptr);
    // The chain of nextPoint may have taken many frames, so both objects are tested again.
    if (continuePoint && continueRef && targetRef)
        co_await continuePoint->FlyRoutine(target, nullptr, nullptr);
}

}  // namespace tt
