#pragma once
#include <vector>

#include "gamecore/data/EnumID.h"
#include "gamecore/data/PackReal.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"

namespace tt {

// The shop's real-money packs, read by the store service and the shop screens.
class IShopData : public virtual IBaseJsonValueInterface {
public:
    virtual const std::vector<PackReal>& PacksForReal() const = 0;
    virtual const std::vector<PackReal>& PacksDiscountForReal() const = 0;

    // Full-price packs followed by the discounted ones.
    std::vector<PackReal> AllPacks() const;
    // The first pack of that kind in the discounted (or full-price) list; none when absent.
    const PackReal* GetPackByType(EnumID packType, bool isDiscount) const;
};

}  // namespace tt
