#pragma once
#include "engine/ui/ObjectRef.h"
#include "gamecore/screensystem/IScreenParam.h"

namespace tt {

class RectTransform;

// What the star flight flies to (the player's star in the league table), how many stars (at most
// the level's, which the screen shows), and, set by the flight when every star has arrived, that
// it is over: the caller waits on it.
struct FlyStarsScreenParam : IScreenParam {
    FlyStarsScreenParam(RectTransform* toFly, ObjectRef toFlyObject, int count)
        : ToFly(toFly), ToFlyObject(toFlyObject), Count(count) {}
    RectTransform* ToFly = nullptr;
    ObjectRef ToFlyObject;  // reads null once the target is gone
    int Count = 0;
    int Arrived = 0;  // league stars added so far
    bool IsComplete = false;
};

}  // namespace tt
