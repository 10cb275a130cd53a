#pragma once
#include "gamecore/data/impl/IShopData.h"

namespace tt {

// Packaged shop record (assets/data/shop.json).
class ShopData final : public IShopData {
public:
    std::vector<PackReal> packsForReal;
    std::vector<PackReal> packsDiscountForReal;
    bool isDisableAccept = false;

    const std::vector<PackReal>& PacksForReal() const override { return packsForReal; }
    const std::vector<PackReal>& PacksDiscountForReal() const override { return packsDiscountForReal; }
    bool IsDisableAccept() const override { return isDisableAccept; }
};

template <typename V>
void VisitFields(V& v, ShopData& r) {
    v("packsForReal", r.packsForReal);
    v("packsDiscountForReal", r.packsDiscountForReal);
    v("isDisableAccept", r.isDisableAccept);
}

}  // namespace tt
