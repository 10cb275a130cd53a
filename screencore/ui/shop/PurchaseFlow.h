#pragma once
// A real-money purchase as every purchase screen runs it: `start` begins the store purchase; when
// the store has not answered within WaitSeconds of game time the Wait popup opens; the answer goes
// to onAnswer (while `owner` lives), then closes Wait when it is the top screen and, on an error,
// opens ErrorPurchase with a BlurParam of `isLockSetFrame`.
#include <functional>

#include "gamecore/util/purchasing/EndBuyType.h"

namespace tt {

class Component;

struct PurchaseFlow {
    static constexpr double WaitSeconds = 0.05;
    static void Run(Component& owner, const std::function<void(EndBuying)>& start, bool isLockSetFrame,
                    std::function<void(EndBuyType)> onAnswer);
};

}  // namespace tt
