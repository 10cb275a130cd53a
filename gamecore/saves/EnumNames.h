#pragma once
// Enumerations kept in saves are written as their member name ("Silver") and read back from a
// member name or a number (saves written before names were used hold numbers). A kind that is
// saved lists its members once, beside its declaration:
//     template <> struct EnumNames<League> {
//         static constexpr std::pair<League, std::string_view> members[] = {{League::none, "none"}, ...};
//     };
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "gamecore/saves/InvariantText.h"

namespace tt {

template <typename T>
struct EnumNames;

template <typename T>
concept NamedEnum = std::is_enum_v<T> && requires {
    EnumNames<T>::members;
};

// The member's name; a value that names no member is written as its number.
template <NamedEnum T>
std::string EnumName(T value) {
    for (const auto& [member, name] : EnumNames<T>::members) {
        if (member == value) return std::string(name);
    }
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
}

// A member name (exact case) or a number; anything else gives the zero member.
template <NamedEnum T>
T ParseEnum(std::string_view text) {
    for (const auto& [member, name] : EnumNames<T>::members) {
        if (name == text) return member;
    }
    if (const auto number = invariant::ParseInt64(text)) return static_cast<T>(*number);
    return T{};
}

}  // namespace tt
