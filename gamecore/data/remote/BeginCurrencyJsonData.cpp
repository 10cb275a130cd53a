#include "gamecore/data/remote/BeginCurrencyJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<BeginCurrencyJsonData>& BeginCurrencyJsonData::Fields() {
    using namespace config_fields;
    using T = BeginCurrencyJsonData;
    using I = IBeginValues;
    static const RemoteFields<T> fields{
        Config<T>("currencyValues", &T::currencyValues, &I::CurrencyValues),
        Config<T>("isDisableAccept", &T::isDisableAccept, &I::IsDisableAccept),
    };
    return fields;
}

}  // namespace tt
