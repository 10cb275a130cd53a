/*
 * Converts numbers and flags to text and back. The numeric parsers all go through ParseNumber,
 * which trims the text, drops one leading plus and accepts the result only when the conversion
 * used up the whole text, so a bad value gives nothing rather than part of a number. Flags are
 * trimmed the same way and then compared as whole words.
 */
#include "gamecore/saves/InvariantText.h"

#include <fmt/format.h>

#include <cctype>

#include "engine/core/FromChars.h"

namespace tt::invariant {
namespace {

// The casts matter: isspace is undefined for a negative char, which bytes of non-ASCII text can
// be.
std::string_view Trim(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
    return text;
}

// from_chars takes no leading "+"; a sign after the "+" would be a second sign.
std::string_view StripPlus(std::string_view text) {
    // "+5" becomes "5", while "+-5" keeps its plus and so fails instead of being read as -5. A
    // lone "+" fails too.
    if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
    return text;
}

template <typename T>
std::optional<T> ParseNumber(std::string_view text) {
    text = StripPlus(Trim(text));
    if (text.empty()) return std::nullopt;
    T value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = FromChars(text.data(), end, value);
    // For "12abc" the conversion stops at the "a", so `ptr` is not `end` and the text is refused.
    if (ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string FormatBool(bool value) {
    return value ? "True" : "False";
}

std::string FormatFloat(float value) {
    // The value must stay a float here: widened to double first, 0.1f would print as
    // 0.10000000149011612.
    return fmt::format("{}", value);
}

std::string FormatDouble(double value) {
    return fmt::format("{}", value);
}

std::optional<bool> ParseBool(std::string_view text) {
    text = Trim(text);
    if (EqualsNoCase(text, "true")) return true;
    if (EqualsNoCase(text, "false")) return false;
    return std::nullopt;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    return ParseNumber<std::int32_t>(text);
}
std::optional<std::int64_t> ParseInt64(std::string_view text) {
    return ParseNumber<std::int64_t>(text);
}

std::optional<std::uint64_t> ParseUInt64(std::string_view text) {
    return ParseNumber<std::uint64_t>(text);
}

std::optional<float> ParseFloat(std::string_view text) {
    return ParseNumber<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseNumber<double>(text);
}

}  // namespace tt::invariant
