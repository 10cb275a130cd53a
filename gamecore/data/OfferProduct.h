#pragma once
#include <cstdint>
#include <string>

#include "gamecore/util/purchasing/PurchaseProduct.h"

namespace tt {

// The store product an offer sells.
struct OfferProduct : PurchaseProduct {
    std::string idItem;          // store product identifier
    std::int32_t basePrice = 0;  // whole price units
    float sale = 0.0f;           // discount as a fraction of the full price
    std::int32_t typePack = 0;   // store product type; not part of the JSON form

    const std::string& ProductId() const override { return idItem; }
    std::string DefaultPrice() const override { return std::to_string(basePrice); }
    float Sale() const { return sale; }
    std::int32_t TypePack() const override { return typePack; }

    friend bool operator==(const OfferProduct&, const OfferProduct&) = default;
};

template <typename V>
void VisitFields(V& v, OfferProduct& r) {
    v("idItem", r.idItem);
    v("basePrice", r.basePrice);
    v("sale", r.sale);
}

}  // namespace tt
