#pragma once
// Reading save records written as JSON objects; include only from .cpp files (it brings the whole
// JSON library).
#include <nlohmann/json.hpp>

#include "gamecore/saves/SaveJson.h"

namespace tt {

// Sets out from the member when it is there and not null; keeps out's value otherwise.
template <typename T>
void ReadMember(const SaveJson& json, const char* name, T& out) {
    const auto it = json.find(name);
    if (it != json.end() && !it->is_null()) it->get_to(out);
}

}  // namespace tt
