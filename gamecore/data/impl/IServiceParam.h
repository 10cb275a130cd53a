#pragma once
#include <string>

#include "gamecore/data/RecordFields.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"

// The service parameters' fields (see gamecore/data/RecordFields.h).
#define TT_SERVICE_FIELDS(FIELD, KEPT)                               \
    FIELD(std::string, endPointFunctions, EndPointFunctions, Config) \
    FIELD(std::string, endPointPurchase, EndPointPurchase, Config)   \
    FIELD(std::string, category, Category, Config)                   \
    FIELD(bool, isPresentMode, IsPresentMode, Config)                \
    FIELD(std::string, privacyPolicy, PrivacyPolicy, Config)         \
    FIELD(std::string, helpEmail, HelpEmail, Config)                 \
    KEPT(isDisableAccept, IsDisableAccept, Config)

namespace tt {

// Service parameters. IsDisableAccept is the service-wide switch that keeps the offers packaged.
class IServiceParam : public virtual IBaseJsonValueInterface {
public:
    TT_SERVICE_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
