#pragma once
#include "gamecore/data/impl/IServiceParam.h"

namespace tt {

// Packaged service parameters (assets/data/service.json).
class ServiceData final : public IServiceParam {
public:
    std::string endPointPurchase;
    std::string endPointFunctions;
    std::string category;
    std::string privacyPolicy;
    std::string helpEmail;
    bool isPresentMode = false;
    bool isDisableAccept = false;

    std::string EndPointPurchase() const override { return endPointPurchase; }
    std::string EndPointFunctions() const override { return endPointFunctions; }
    std::string Category() const override { return category; }
    std::string PrivacyPolicy() const override { return privacyPolicy; }
    std::string HelpEmail() const override { return helpEmail; }
    bool IsPresentMode() const override { return isPresentMode; }
    bool IsDisableAccept() const override { return isDisableAccept; }
};

template <typename V>
void VisitFields(V& v, ServiceData& r) {
    v("endPointPurchase", r.endPointPurchase);
    v("endPointFunctions", r.endPointFunctions);
    v("category", r.category);
    v("privacyPolicy", r.privacyPolicy);
    v("helpEmail", r.helpEmail);
    v("isPresentMode", r.isPresentMode);
    v("isDisableAccept", r.isDisableAccept);
}

}  // namespace tt
