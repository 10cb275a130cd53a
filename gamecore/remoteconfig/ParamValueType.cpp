/*
 * Gives a value type the name of its enumerator; a value outside the enum gets the unspecified
 * name, so the text is never empty.
 */
#include "gamecore/remoteconfig/ParamValueType.h"

namespace tt {

std::string_view ToString(ParamValueType type) {
    switch (type) {
        case ParamValueType::STRING:
            return "STRING";
        case ParamValueType::BOOLEAN:
            return "BOOLEAN";
        case ParamValueType::NUMBER:
            return "NUMBER";
        case ParamValueType::JSON:
            return "JSON";
        default:
            return "PARAMETER_VALUE_TYPE_UNSPECIFIED";
    }
}

}  // namespace tt
