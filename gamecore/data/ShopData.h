/*
 * Combines the shop interface's listed fields with the switchable base into one packaged record;
 * reading visits the base's fields before the listed ones.
 */
#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/IShopData.h"

namespace tt {

// Packaged shop record (assets/data/shop.json).
class ShopData final : public DefaultSwitchData, public IShopData {
public:
    TT_SHOP_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

template <typename V>
void VisitFields(V& v, ShopData& r) {
    VisitFields(v, static_cast<DefaultSwitchData&>(r));
    TT_SHOP_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
