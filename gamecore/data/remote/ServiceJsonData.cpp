#include "gamecore/data/remote/ServiceJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<ServiceJsonData>& ServiceJsonData::Fields() {
    using namespace config_fields;
    using T = ServiceJsonData;
    using I = IServiceParam;
    static const RemoteFields<T> fields{
        Config<T>("endPointFunctions", &T::endPointFunctions, &I::EndPointFunctions),
        Config<T>("endPointPurchase", &T::endPointPurchase, &I::EndPointPurchase),
        Config<T>("category", &T::category, &I::Category),
        Config<T>("isPresentMode", &T::isPresentMode, &I::IsPresentMode),
        Config<T>("privacyPolicy", &T::privacyPolicy, &I::PrivacyPolicy),
        Config<T>("helpEmail", &T::helpEmail, &I::HelpEmail),
        Config<T>("isDisableAccept", &T::isDisableAccept, &I::IsDisableAccept),
    };
    return fields;
}

}  // namespace tt
