#pragma once
#include <string>
#include <utility>
#include <vector>

namespace tt {

// Event parameters in the order they were added; values are texts (a back-end may read numbers).
using AnalyticParams = std::vector<std::pair<std::string, std::string>>;

// One analytics back-end.
class IAnalytic {
public:
    virtual ~IAnalytic() = default;
    virtual void Init() = 0;
    virtual void SendEvent(const std::string& eventName) = 0;
    virtual void SetUserProperty(const std::string& nameProperty, const std::string& value) = 0;
    virtual void SendEvent(const std::string& eventName, const AnalyticParams& paramEvent) = 0;
    virtual void ForceSend() = 0;
};

}  // namespace tt
