#pragma once
#include "gamecore/data/impl/IServiceParam.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the service parameters (group "service_param").
class ServiceJsonData final : public BaseJsonValue, public IServiceParam {
public:
    using Source = IServiceParam;
    static const RemoteFields<ServiceJsonData>& Fields();

    TT_SERVICE_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
