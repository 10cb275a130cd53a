/*
 * Reads the stored text as a number or a boolean on demand, giving none instead of a guess when
 * the text does not fit as a whole. Nothing is cached, so each call parses again.
 */
#include "sdk/remoteconfig/ConfigValue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <string_view>

#include "engine/core/FromChars.h"

namespace tt {

namespace {

std::string Lower(std::string_view text) {
    std::string out(text);
    // The character goes through unsigned char because tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

std::optional<std::int64_t> ConfigValue::LongValue() const {
    std::string_view text = text_;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    std::int64_t value = 0;
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
    // The parse must end at the end of the text: "12x" stops at the x and gives none, while "+12"
    // loses its plus above and gives 12. A lone "+" is empty by now.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::optional<double> ConfigValue::DoubleValue() const {
    std::string_view text = text_;
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    double value = 0;
    const auto [end, error] = FromChars(text.data(), text.data() + text.size(), value);
    // The finite check turns away texts such as "inf" and "nan", which a parser may accept as
    // numbers.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ConfigValue::BooleanValue() const {
    static constexpr std::array<std::string_view, 6> truths{"1", "true", "t", "yes", "y", "on"};
    static constexpr std::array<std::string_view, 7> falsehoods{"0", "false", "f", "no", "n", "off", ""};
    // Only exact words count, so " true" with a space gives none, while an empty text is false.
    const std::string lower = Lower(text_);
    if (std::find(truths.begin(), truths.end(), lower) != truths.end()) return true;
    if (std::find(falsehoods.begin(), falsehoods.end(), lower) != falsehoods.end()) return false;
    return std::nullopt;
}

}  // namespace tt
