/*
 * Joins and searches the two pack lists that the record supplies through its getters.
 */
#include "gamecore/data/impl/IShopData.h"

namespace tt {

std::vector<PackReal> IShopData::AllPacks() const {
    std::vector<PackReal> all = PacksForReal();
    const auto& discounted = PacksDiscountForReal();
    all.insert(all.end(), discounted.begin(), discounted.end());
    return all;
}

const PackReal* IShopData::GetPackByType(EnumID packType, bool isDiscount) const {
    // Both getters return references, so the result points into the record's own list.
    for (const PackReal& pack : isDiscount ? PacksDiscountForReal() : PacksForReal()) {
        if (pack.packType == packType) return &pack;
    }
    return nullptr;
}

}  // namespace tt
