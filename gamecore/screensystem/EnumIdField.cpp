/*
 * Reads a template's identifier by unwrapping the object form and leaving the number to ParseInt.
 */
#include "gamecore/screensystem/EnumIdField.h"

#include <nlohmann/json.hpp>

namespace tt::fields {

std::any ParseEnumID(const nlohmann::json& v, FieldContext& ctx) {
    const nlohmann::json* number = &v;
    if (v.is_object()) {
        // Exactly one key is allowed: {"value": 107} gives EnumID(107), and a second key gives an
        // error.
        if (v.size() != 1 || !v.contains("value")) {
            ctx.Error("expected an identifier {\"value\": n} or a whole number, found " +
                      FieldContext::Describe(v));
            return {};
        }
        number = &v.at("value");
    }
    std::any parsed = ParseInt(*number, ctx);
    if (!parsed.has_value()) return {};
    return EnumID(std::any_cast<int>(parsed));
}

}  // namespace tt::fields
