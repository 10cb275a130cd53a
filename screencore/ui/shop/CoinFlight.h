#pragma once
// Bought coins on their way to the coin counter: copies of an icon fly from where it stands to a
// target one after another; `onArrived` runs once the last has landed (at once without an icon or
// a target).
#include <functional>

namespace tt {

class GameObject;
class RectTransform;

struct CoinFlight {
    static constexpr int Count = 6;
    // The coin counter of the open screens; none when no screen shows one.
    static RectTransform* FindFlyTarget();
    // The copies live under `parent` and go with it when it goes first.
    static void Fly(GameObject& parent, const RectTransform* icon, const RectTransform* target,
                    std::function<void()> onArrived);
};

}  // namespace tt
