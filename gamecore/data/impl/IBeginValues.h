#pragma once
#include <vector>

#include "gamecore/data/CurrencyValueDescription.h"
#include "gamecore/data/RecordFields.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"

// The starting balances' fields (see gamecore/data/RecordFields.h).
#define TT_BEGIN_CURRENCY_FIELDS(FIELD, KEPT)                                                   \
    FIELD(const std::vector<CurrencyValueDescription>&, currencyValues, CurrencyValues, Config) \
    KEPT(isDisableAccept, IsDisableAccept, Config)

namespace tt {

// Starting balances of a new player.
class IBeginValues : public virtual IBaseJsonValueInterface {
public:
    TT_BEGIN_CURRENCY_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
