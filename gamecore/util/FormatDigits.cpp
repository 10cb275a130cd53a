/*
 * Shortens large amounts to a whole part, up to two decimals and a suffix. Format takes the first
 * row, from the largest down, whose bound the value reaches and whose power is above the caller's
 * limit, and FormatTo writes the text. Decimals are cut, not rounded: 12999 gives 12.99k.
 */
#include "gamecore/util/FormatDigits.h"

#include <array>

namespace tt {
namespace {

struct Row {
    const char* bound;    // smallest value the row applies to
    int startPower;       // used only when startPowerDetect is below this
    const char* divisor;  // the whole part is value / divisor
    const char* suffix;
};

// Top to bottom; "k" starts at 10000 so four-digit amounts are always written in full.
constexpr std::array<Row, 21> kRows{{
    {"1E63", 63, "1E63", "VIG"}, {"1E60", 60, "1E60", "NV"},  {"1E57", 57, "1E57", "OC"},
    {"1E54", 54, "1E54", "SEP"}, {"1E51", 51, "1E51", "SE"},  {"1E48", 48, "1E48", "Qui"},
    {"1E45", 45, "1E45", "Qua"}, {"1E42", 42, "1E42", "Tre"}, {"1E39", 39, "1E39", "D"},
    {"1E36", 36, "1E36", "U"},   {"1E33", 33, "1E33", "d"},   {"1E30", 30, "1E30", "N"},
    {"1E27", 27, "1E27", "O"},   {"1E24", 24, "1E24", "S"},   {"1E21", 21, "1E21", "s"},
    {"1E18", 18, "1E18", "Q"},   {"1E15", 15, "1E15", "q"},   {"1E12", 12, "1E12", "t"},
    {"1E9", 9, "1E9", "b"},      {"1E6", 6, "1E6", "m"},      {"1E4", 4, "1E3", "k"},
}};

// "1E21" -> 10^21.
mpz_class PowerOfTen(const char* text) {
    const unsigned long exponent = std::stoul(std::string(text + 2));
    mpz_class result;
    mpz_ui_pow_ui(result.get_mpz_t(), 10, exponent);
    return result;
}

struct Threshold {
    mpz_class bound;
    int startPower;
    mpz_class divisor;
    std::string suffix;
};

// The powers are parsed once, on the first call, and shared by all later ones.
const std::array<Threshold, kRows.size()>& Thresholds() {
    static const std::array<Threshold, kRows.size()> table = [] {
        std::array<Threshold, kRows.size()> built;
        for (std::size_t i = 0; i < kRows.size(); ++i) {
            built[i] = {PowerOfTen(kRows[i].bound), kRows[i].startPower, PowerOfTen(kRows[i].divisor),
                        kRows[i].suffix};
        }
        return built;
    }();
    return table;
}

std::string FormatTo(const mpz_class& value, const Threshold& row, bool isUsePoint) {
    const mpz_class whole = value / row.divisor;
    const std::string w = whole.get_str();
    if (isUsePoint) {
        const std::string digits = value.get_str();
        // Divisors are powers of ten, so the decimals are simply the digits after the whole part:
        // 12345 has whole part 12, then 34, giving 12.34k.
        const std::string next = digits.substr(w.size(), 2);
        const int fraction = next.empty() ? 0 : std::stoi(next);
        if (fraction >= 10) {
            std::string f = std::to_string(fraction);
            // Drops a trailing zero: 12300 reads 30 and becomes 12.3k.
            if (f.back() == '0') f.pop_back();
            return w + "." + f + row.suffix;
        }
        // Parsing loses a leading zero, so it is put back: 12050 reads 05 as 5 and becomes 12.05k.
        if (fraction > 0) return w + ".0" + std::to_string(fraction) + row.suffix;
    }
    return w + row.suffix;
}

}  // namespace

std::string FormatDigits::Format(const mpz_class& value, bool isUsePoint, int startPowerDetect) {
    for (const Threshold& row : Thresholds()) {
        // With startPowerDetect 4 the "k" row is passed over and 12345 is written in full.
        // Negative values reach no bound and are also written in full.
        if (value >= row.bound && row.startPower > startPowerDetect) return FormatTo(value, row, isUsePoint);
    }
    return value.get_str();
}

}  // namespace tt
