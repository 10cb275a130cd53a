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

    TT_SHOP_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
