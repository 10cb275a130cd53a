#pragma once
#include <cstdint>

#include "gamecore/data/EnumID.h"

namespace tt {

// A starting balance of one currency.
struct CurrencyValueDescription {
    EnumID currencyType;  // "currency" kind
    std::int64_t value = 0;

    friend bool operator==(const CurrencyValueDescription&, const CurrencyValueDescription&) = default;
};

template <typename V>
void VisitFields(V& v, CurrencyValueDescription& r) {
    v("currencyType", r.currencyType);
    v("value", r.value);
}

}  // namespace tt
