#pragma once
// The JSON type of save files, declared only: code that builds or reads JSON includes
// <nlohmann/json.hpp> in its .cpp. Ordered, so members keep the order they were written in.
#include <nlohmann/json_fwd.hpp>

namespace tt {

using SaveJson = nlohmann::ordered_json;

}  // namespace tt
