/*
 * Plain value types that hold a parameter's default, its type and the values that take the
 * default's place under named conditions.
 */
#pragma once
// A parameter of the configuration service's template.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "gamecore/remoteconfig/ParamValueType.h"

namespace tt {

struct ParamValue {
    std::string value;
    std::vector<std::uint8_t> GetByteArray() const { return {value.begin(), value.end()}; }
    friend bool operator==(const ParamValue&, const ParamValue&) = default;
};

struct FirebaseParam {
    // None means that no default is set, unlike a default with empty text.
    std::optional<ParamValue> defaultValue;
    ParamValueType valueType = ParamValueType::PARAMETER_VALUE_TYPE_UNSPECIFIED;
    std::string description;
    std::map<std::string, ParamValue> conditionalValues;  // by condition name
};

}  // namespace tt
