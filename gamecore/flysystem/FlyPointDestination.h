#pragma once
// A point that draws an object to itself frame by frame and then on along a chain of points.
// FlyRoutine(target, continuePoint, onTick), a routine the caller runs (co_await or StartRoutine):
//   - the first frame notes the squared distance D from the target to the point (in the plane);
//   - it ends when the target has arrived (D is 0 at once, or the way done reaches D), when the
//     target's sprite is not drawn (a hidden renderer, or one of an inactive object), or when the
//     target or the point is gone;
//   - otherwise, with MoveToHere, the target turns to the point when `isRotateToTarget` (its angle
//     plus `offsetRotateMoveTo` degrees) and moves `speed` world units a second towards it, landing
//     exactly on it when closer than one step; RotateAround leaves it where it is;
//   - from the second frame on, `onTick` gets the share of the way done one frame before:
//     (D - squared distance) / D, 0 the first time; a target there at once never ticks;
//   - at the end the target flies on to `nextPoint` (and its chain), then to `continuePoint`.
// The target and the points must outlive the routine unless the routine's owner dies with them.
#include <cstdint>
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace tt {

template <typename T>
class FieldTable;
class Transform;

class FlyPointDestination : public Component {
public:
    enum class FlyType : std::uint8_t { RotateAround = 0, MoveToHere = 1 };

    static void Describe(FieldTable<FlyPointDestination>& table);

    FlyType flyType = FlyType::MoveToHere;
    float speed = 1000;  // world units a second
    bool isRotateToTarget = false;
    float offsetRotateMoveTo = 0;  // degrees added to the turn towards the point
    FlyPointDestination* nextPoint = nullptr;

    Transform& PointTransform() const;
    // The way one frame covers now.
    float ScaledSpeed() const;

    Routine FlyRoutine(Transform& target, FlyPointDestination* continuePoint,
                       std::function<void(float)> onTick);

    // Whether the target's sprite is drawn (a target without a sprite counts as drawn).
    static bool IsDrawn(const Transform& target);
};

}  // namespace tt
