#pragma once
// std::from_chars for whole numbers and, where the standard library lacks it (the web's libc++),
// for floating-point numbers too, with the same rules: no leading space or "+", no hexadecimal
// (a "0x" is read as the 0 alone), the position where the number ends, out of range reported.
#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
#include <system_error>
#include <type_traits>

namespace tt {

// The floating-point reading over strtod; used where from_chars has none, tested everywhere.
template <typename Number>
std::from_chars_result FloatFromCharsViaStrtod(const char* first, const char* last, Number& value) {
    static_assert(std::is_floating_point_v<Number>);
    const char* digits = first != last && *first == '-' ? first + 1 : first;
    if (digits == last || *digits == ' ' || *digits == '\t' || *digits == '\n' || *digits == '+' ||
        *digits == '-') {
        return {first, std::errc::invalid_argument};
    }
    if (last - digits > 1 && digits[0] == '0' && (digits[1] == 'x' || digits[1] == 'X')) {
        value = digits == first ? Number(0) : -Number(0);
        return {digits + 1, std::errc()};
    }
    const std::string text(first, last);
    char* end = nullptr;
    errno = 0;
    Number parsed{};
    if constexpr (std::is_same_v<Number, float>) {
        parsed = std::strtof(text.c_str(), &end);
    } else if constexpr (std::is_same_v<Number, double>) {
        parsed = std::strtod(text.c_str(), &end);
    } else {
        parsed = std::strtold(text.c_str(), &end);
    }
    if (end == text.c_str()) return {first, std::errc::invalid_argument};
    const char* stop = first + (end - text.c_str());
    if (errno == ERANGE) return {stop, std::errc::result_out_of_range};
    value = parsed;
    return {stop, std::errc()};
}

template <typename Number>
std::from_chars_result FromChars(const char* first, const char* last, Number& value) {
#if defined(_LIBCPP_VERSION)
    if constexpr (std::is_floating_point_v<Number>) {
        return FloatFromCharsViaStrtod(first, last, value);
    } else {
        return std::from_chars(first, last, value);
    }
#else
    return std::from_chars(first, last, value);
#endif
}

}  // namespace tt
