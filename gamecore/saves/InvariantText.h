#pragma once
// Numbers as text in one fixed format whatever the device locale: decimal digits, a "." before
// fractions, "True"/"False" for flags. Save files written on one device read the same on any other.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tt::invariant {

std::string FormatBool(bool value);
// The shortest text that reads back to the same value.
std::string FormatFloat(float value);
std::string FormatDouble(double value);

// Surrounding spaces and a leading "+" are accepted; anything else that is not the whole number
// (including an out-of-range one) gives nothing.
std::optional<bool> ParseBool(std::string_view text);  // "true"/"false", any case
std::optional<std::int32_t> ParseInt32(std::string_view text);
std::optional<std::int64_t> ParseInt64(std::string_view text);
std::optional<std::uint64_t> ParseUInt64(std::string_view text);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);

}  // namespace tt::invariant
