#pragma once
#include "gamecore/data/impl/IBeginValues.h"

namespace tt {

// Packaged starting balances (assets/data/begin_currency.json).
class BeginCurrencyValue final : public IBeginValues {
public:
    std::vector<CurrencyValueDescription> currencyValues;
    bool isDisableAccept = false;

    const std::vector<CurrencyValueDescription>& CurrencyValues() const override { return currencyValues; }
    bool IsDisableAccept() const override { return isDisableAccept; }
};

template <typename V>
void VisitFields(V& v, BeginCurrencyValue& r) {
    v("currencyValues", r.currencyValues);
    v("isDisableAccept", r.isDisableAccept);
}

}  // namespace tt
