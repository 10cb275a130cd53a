#pragma once
#include <string_view>

namespace tt {

// Value types of the configuration service's template.
enum class ParamValueType {
    PARAMETER_VALUE_TYPE_UNSPECIFIED = 0,
    STRING = 1,
    BOOLEAN = 2,
    NUMBER = 3,
    JSON = 4
};

std::string_view ToString(ParamValueType type);

}  // namespace tt
