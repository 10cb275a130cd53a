#pragma once
#include "gamecore/data/impl/IBeginValues.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the starting balances (group "begin_currency").
class BeginCurrencyJsonData final : public BaseJsonValue, public IBeginValues {
public:
    using Source = IBeginValues;
    static const RemoteFields<BeginCurrencyJsonData>& Fields();

    TT_BEGIN_CURRENCY_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
