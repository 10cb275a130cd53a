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

    std::string endPointFunctions;
    std::string endPointPurchase;
    std::string category;
    bool isPresentMode = false;
    std::string privacyPolicy;
    std::string helpEmail;

    std::string EndPointPurchase() const override { return endPointPurchase; }
    std::string EndPointFunctions() const override { return endPointFunctions; }
    std::string Category() const override { return category; }
    std::string PrivacyPolicy() const override { return privacyPolicy; }
    std::string HelpEmail() const override { return helpEmail; }
    bool IsPresentMode() const override { return isPresentMode; }
};

}  // namespace tt
