#pragma once
// Identifier of a designer-extensible kind (screen, page, offer, pack, currency, booster, sound,
// tutorial condition, notification). 0 is the empty identifier. In JSON: {"value": n}.
#include <concepts>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>

namespace tt {

struct EnumID {
    std::int32_t value = 0;

    constexpr EnumID() = default;
    constexpr explicit EnumID(std::int32_t v) : value(v) {}

    // The identifier with the same integer as an enumeration member.
    template <typename E>
    requires std::is_enum_v<E>
    static constexpr EnumID Parse(E member) { return EnumID(static_cast<std::int32_t>(member)); }

    static constexpr EnumID Empty() { return EnumID(); }
    constexpr bool IsEmpty() const { return value == 0; }
    std::string ToString() const { return std::to_string(value); }

    friend constexpr bool operator==(EnumID a, EnumID b) = default;
    template <typename E>
    requires std::is_enum_v<E>
    friend constexpr bool operator==(EnumID a, E member) {
        return a.value == static_cast<std::int32_t>(member);
    }
};

template <typename V>
void VisitFields(V& v, EnumID& id) {
    v("value", id.value);
}

}  // namespace tt

template <>
struct std::hash<tt::EnumID> {
    std::size_t operator()(tt::EnumID id) const noexcept { return std::hash<std::int32_t>()(id.value); }
};
