#pragma once
// A booster button inside a level: buying stops the level timer and opens the purchase popup,
// which buys, and lets the timer run again when it closes.
#include "hiddenobject/ui/bonus/BonusActivator.h"

namespace tt {

class BonusHiddenActivator : public BonusActivator {
protected:
    void BuyBonusProcess() override;
};

}  // namespace tt
