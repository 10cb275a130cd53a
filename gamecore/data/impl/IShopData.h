#pragma once
#include <vector>

#include "gamecore/data/EnumID.h"
#include "gamecore/data/PackReal.h"
#include "gamecore/data/RecordFields.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"

// The shop record's fields (see gamecore/data/RecordFields.h).
#define TT_SHOP_FIELDS(FIELD, KEPT)                                                         \
    FIELD(const std::vector<PackReal>&, packsForReal, PacksForReal, Config)                 \
    FIELD(const std::vector<PackReal>&, packsDiscountForReal, PacksDiscountForReal, Config) \
    KEPT(isDisableAccept, IsDisableAccept, Config)

namespace tt {

// The shop's real-money packs, read by the store service and the shop screens.
class IShopData : public virtual IBaseJsonValueInterface {
public:
    TT_SHOP_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)

    // Full-price packs followed by the discounted ones.
    std::vector<PackReal> AllPacks() const;
    // The first pack of that kind in the discounted (or full-price) list; none when absent.
    const PackReal* GetPackByType(EnumID packType, bool isDiscount) const;
};

}  // namespace tt
