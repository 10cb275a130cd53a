#pragma once
#include "gamecore/data/impl/IShopData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the shop record (group "shop").
class ShopJsonData final : public BaseJsonValue, public IShopData {
public:
    using Source = IShopData;
    static const RemoteFields<ShopJsonData>& Fields();

    std::vector<PackReal> packsForReal;
    std::vector<PackReal> packsDiscountForReal;

    const std::vector<PackReal>& PacksForReal() const override { return packsForReal; }
    const std::vector<PackReal>& PacksDiscountForReal() const override { return packsDiscountForReal; }
};

}  // namespace tt
