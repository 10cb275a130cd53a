/*
 * Declares the starting balances and visits them from one macro list, TT_BEGIN_CURRENCY_FIELDS.
 */
#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/IBeginValues.h"

namespace tt {

// Packaged starting balances (assets/data/begin_currency.json).
class BeginCurrencyValue final : public DefaultSwitchData, public IBeginValues {
public:
    TT_BEGIN_CURRENCY_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

template <typename V>
void VisitFields(V& v, BeginCurrencyValue& r) {
    // Only the switch is inherited here, so this record has no idEntity or nameEntity field.
    VisitFields(v, static_cast<DefaultSwitchData&>(r));
    TT_BEGIN_CURRENCY_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
