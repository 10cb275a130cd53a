#pragma once
// The field table of a remote twin: which fields it has, which are read from the remote
// configuration, where each one's fallback comes from. Tables are built in the twins' .cpp files
// with the helpers of gamecore/remoteconfig/ConfigFieldBuilder.h.
#include <functional>
#include <string>
#include <vector>

#include "gamecore/remoteconfig/ParamValueType.h"
#include "sdk/remoteconfig/ConfigValue.h"

namespace tt {

// A field's current value in the template's terms.
struct TemplateValue {
    ParamValueType type = ParamValueType::PARAMETER_VALUE_TYPE_UNSPECIFIED;
    std::string text;
};

template <typename T>
struct RemoteField {
    using Source = typename T::Source;

    std::string name;       // as declared, e.g. "rewardWaitTime"; the key is built from it
    bool isConfig = false;  // readable from the service and listed in the template
    std::function<void(const Source&, T&)> copy;  // takes the fallback's value of the same property
    // Stores the remote value; false (with `error` filled) when it does not fit the field.
    std::function<bool(const ConfigValue&, const std::string& key, T&, std::string& error)> read;
    std::function<TemplateValue(const T&)> templateValue;
};

template <typename T>
using RemoteFields = std::vector<RemoteField<T>>;

}  // namespace tt
