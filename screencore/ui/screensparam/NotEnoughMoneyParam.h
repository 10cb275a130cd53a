#pragma once
// What the not-enough-coins screen is opened with: the coins still missing for the purchase.
#include "gamecore/screensystem/BlurParam.h"

namespace tt {

class NotEnoughMoneyParam : public BlurParam {
public:
    NotEnoughMoneyParam(bool isLockSetFrame, int priceBuy) : BlurParam(isLockSetFrame), PriceBuy(priceBuy) {}
    int PriceBuy = 0;
};

}  // namespace tt
