#pragma once
#include <cstdint>

namespace tt {

// The leagues above "none"; Diamond is the highest.
enum class League : std::int32_t {
    none = 0,
    Bronze = 1,
    Silver = 2,
    Gold = 3,
    Platinum = 4,
    Emerald = 5,
    Diamond = 6
};

}  // namespace tt
