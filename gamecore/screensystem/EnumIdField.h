#pragma once
// Identifier fields in templates: written {"value": 107} as in the data files, or simply 107.
// Include it (from .cpp files) before describing a field of type EnumID.
#include <any>

#include "engine/templates/FieldCodec.h"
#include "gamecore/data/EnumID.h"

namespace tt {

namespace fields {
std::any ParseEnumID(const nlohmann::json& v, FieldContext& ctx);
}

template <>
struct FieldCodec<EnumID> : PlainCodec<EnumID> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseEnumID(v, c); }
};

}  // namespace tt
