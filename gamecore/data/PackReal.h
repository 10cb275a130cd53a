#pragma once
#include <cstdint>
#include <string>

#include "gamecore/data/EnumID.h"
#include "gamecore/util/purchasing/PurchaseProduct.h"

namespace tt {

// A real-money pack of the shop.
struct PackReal : PurchaseProduct {
    std::string idItem;            // store product identifier
    std::int32_t valueReward = 0;  // coins granted
    std::int32_t basePrice = 0;    // whole price units
    EnumID packType;               // "pack" kind
    std::int32_t productType = 0;  // store product type: 0 consumable, 1 non-consumable, 2 subscription

    const std::string& ProductId() const override { return idItem; }
    std::int32_t ValueReward() const { return valueReward; }
    std::int32_t BasePrice() const { return basePrice; }
    EnumID PackType() const { return packType; }
    std::int32_t TypePack() const override { return productType; }
    // Shown while the store gives no price: a base price of 5 shows as "$4.99".
    std::string DefaultPrice() const override { return BasePriceToString(); }
    std::string BasePriceToString() const;

    friend bool operator==(const PackReal&, const PackReal&) = default;
};

template <typename V>
void VisitFields(V& v, PackReal& r) {
    v("idItem", r.idItem);
    v("valueReward", r.valueReward);
    v("basePrice", r.basePrice);
    v("packType", r.packType);
    v("productType", r.productType);
}

}  // namespace tt
