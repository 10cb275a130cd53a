#pragma once
#include "gamecore/data/EnumID.h"

namespace tt {

// The currency kinds the framework reserves.
struct CurrencyTypeReserved {
    static constexpr EnumID GoldReserved{1000};  // coins
    static constexpr EnumID CrystalReserved{1001};
    static constexpr EnumID StarReserved{1003};      // league stars
    static constexpr EnumID StarTempReserved{1004};  // stars of the level just won

    static constexpr EnumID All[] = {GoldReserved, CrystalReserved, StarReserved, StarTempReserved};
};

}  // namespace tt
