#pragma once
// Coins of the shop (a bought pack, an offer, the free-coins video) on their way to the coin
// counter: the "gold_shop" reward flight, during which the counter climbs from the balance before
// the coins to the new one. The coins are credited before; once the last has landed the last-add
// record is cleared, so the home screen does not fly the same coins in again.
#include <functional>

namespace tt {

class RectTransform;

struct CoinFlight {
    static constexpr const char* FlyName = "gold_shop";
    // The coin counter in sight: the top screen's own, else the first of the open screens; none when
    // no screen shows one.
    static RectTransform* FindFlyTarget();
    // `onArrived` runs once the last coin has landed, or at once when there is no icon, no target or
    // no such flight. A flight whose icons go first (their screen closes) never calls it: pass a
    // guarded callback and give the input back on destruction.
    static void Fly(RectTransform* icon, RectTransform* target, std::function<void()> onArrived);
};

}  // namespace tt
