/*
 * Fixes the numeric value of each league tier and pairs each tier with its text name. The two
 * lists are written separately, so a league added to the enum needs its pair in the name table
 * too.
 */
#pragma once
#include <cstdint>
#include <string_view>
#include <utility>

#include "gamecore/saves/EnumNames.h"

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

template <>
struct EnumNames<League> {
    static constexpr std::pair<League, std::string_view> members[] = {
        {League::none, "none"},      {League::Bronze, "Bronze"},     {League::Silver, "Silver"},
        {League::Gold, "Gold"},      {League::Platinum, "Platinum"}, {League::Emerald, "Emerald"},
        {League::Diamond, "Diamond"}};
};

}  // namespace tt
