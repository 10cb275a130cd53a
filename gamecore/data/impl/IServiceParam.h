#pragma once
#include <string>

#include "gamecore/data/impl/IBaseJsonValueInterface.h"

namespace tt {

// Service parameters. IsDisableAccept is the service-wide switch that keeps the offers packaged.
class IServiceParam : public virtual IBaseJsonValueInterface {
public:
    virtual std::string EndPointPurchase() const = 0;
    virtual std::string EndPointFunctions() const = 0;
    virtual std::string Category() const = 0;
    virtual std::string PrivacyPolicy() const = 0;
    virtual std::string HelpEmail() const = 0;
    virtual bool IsPresentMode() const = 0;
};

}  // namespace tt
