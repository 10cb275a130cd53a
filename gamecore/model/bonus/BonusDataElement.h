#pragma once
#include <cstdint>
#include <string>

#include "gamecore/data/EnumID.h"

namespace tt {

// One booster definition.
struct BonusDataElement {
    std::int32_t price = 0;      // coins for one purchase
    std::int32_t countAdd = 1;   // boosters added by one purchase or one grant
    std::string name;            // text key of the booster's name
    std::int32_t lockLevel = 0;  // 0-based level at which it is meant to unlock
    EnumID bonusType;

    friend bool operator==(const BonusDataElement&, const BonusDataElement&) = default;
};

template <typename V>
void VisitFields(V& v, BonusDataElement& r) {
    v("price", r.price);
    v("countAdd", r.countAdd);
    v("name", r.name);
    v("lockLevel", r.lockLevel);
    v("bonusType", r.bonusType);
}

}  // namespace tt
