#pragma once
#include <cstdint>
#include <string>

namespace tt {

// The store product an offer sells.
struct OfferProduct {
    std::string idItem;          // store product identifier
    std::int32_t basePrice = 0;  // whole price units
    float sale = 0.0f;           // discount as a fraction of the full price
    std::int32_t typePack = 0;   // store product type; not part of the JSON form

    const std::string& ProductId() const { return idItem; }
    std::string DefaultPrice() const { return std::to_string(basePrice); }
    float Sale() const { return sale; }
    std::int32_t TypePack() const { return typePack; }

    friend bool operator==(const OfferProduct&, const OfferProduct&) = default;
};

template <typename V>
void VisitFields(V& v, OfferProduct& r) {
    v("idItem", r.idItem);
    v("basePrice", r.basePrice);
    v("sale", r.sale);
}

}  // namespace tt
