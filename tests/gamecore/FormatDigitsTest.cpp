/*
 * Checks how big integers become short amount texts and how a big integer is multiplied by a
 * float. Rows of a table go through FormatDigits::Format, with the decimal flag and the start
 * power as inputs, and are compared as exact text. The multiplication is checked in one loop over
 * its own small table. Both take their numbers as digit strings through one helper, since most
 * rows are too large for a built-in integer literal.
 */
#include "gamecore/util/FormatDigits.h"

#include <gtest/gtest.h>

#include "gamecore/util/BigIntegerExtension.h"

namespace tt {
namespace {

// GMP picks the base from the prefix here, so digits written with a leading zero would be read as
// octal. Text that is not a number throws std::invalid_argument.
mpz_class Big(const char* digits) {
    return mpz_class(digits);
}

// One row: the number in digits, whether decimals are shown, the power below which suffix rows are
// skipped, and the exact text wanted.
struct FormatCase {
    const char* value;
    bool isUsePoint;
    int startPowerDetect;
    const char* expected;
};

class FormatDigitsRows : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatDigitsRows, GivesTheShortText) {
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatDigits::Format(Big(c.value), c.isUsePoint, c.startPowerDetect), c.expected)
        << c.value << " start " << c.startPowerDetect;
}

// 12345 with start 3 is 12 thousands and 345 over, cut to two decimals: 12.34k, where rounding
// would give 12.35k. The start power decides whether a suffix is used at all: 10000 becomes 10k at
// start 3 but stays in full at start 4, and 1500000 changes in the same way between 5 and 6.
INSTANTIATE_TEST_SUITE_P(
    Table, FormatDigitsRows,
    ::testing::Values(
        // four-digit amounts are always written in full
        FormatCase{"9999", true, 5, "9999"}, FormatCase{"9999", true, 0, "9999"},
        FormatCase{"10000", true, 3, "10k"}, FormatCase{"12345", true, 3, "12.34k"},
        FormatCase{"12345", true, 5, "12345"}, FormatCase{"10000", true, 4, "10000"},
        // decimals: one trailing zero dropped, a leading zero kept, truncated not rounded
        FormatCase{"1500000", true, 5, "1.5m"}, FormatCase{"1050000", true, 5, "1.05m"},
        FormatCase{"1005000", true, 5, "1m"}, FormatCase{"999999999", true, 5, "999.99m"},
        FormatCase{"1999999", false, 5, "1m"}, FormatCase{"1000000", true, 5, "1m"},
        // every suffix
        FormatCase{"2000000000", true, 5, "2b"}, FormatCase{"3000000000000", true, 5, "3t"},
        FormatCase{"4000000000000000", true, 5, "4q"}, FormatCase{"5000000000000000000", true, 5, "5Q"},
        FormatCase{"2000000000000000000000", true, 5, "2s"},
        FormatCase{"2000000000000000000000000", true, 5, "2S"},
        FormatCase{"1000000000000000000000000000", true, 5, "1O"},
        FormatCase{"1000000000000000000000000000000", true, 5, "1N"},
        FormatCase{"1000000000000000000000000000000000", true, 5, "1d"},
        FormatCase{"1000000000000000000000000000000000000", true, 5, "1U"},
        FormatCase{"1000000000000000000000000000000000000000", true, 5, "1D"},
        FormatCase{"1000000000000000000000000000000000000000000", true, 5, "1Tre"},
        FormatCase{"1000000000000000000000000000000000000000000000", true, 5, "1Qua"},
        FormatCase{"1000000000000000000000000000000000000000000000000", true, 5, "1Qui"},
        FormatCase{"1000000000000000000000000000000000000000000000000000", true, 5, "1SE"},
        FormatCase{"1000000000000000000000000000000000000000000000000000000", true, 5, "1SEP"},
        FormatCase{"1000000000000000000000000000000000000000000000000000000000", true, 5, "1OC"},
        FormatCase{"1000000000000000000000000000000000000000000000000000000000000", true, 5, "1NV"},
        FormatCase{"1000000000000000000000000000000000000000000000000000000000000000", true, 5, "1VIG"},
        // beyond the last row the whole part simply grows
        FormatCase{"12340000000000000000000000000000000000000000000000000000000000000", true, 5, "12.34VIG"},
        FormatCase{"123400000000000000000000000000000000000000000000000000000000000000", true, 5, "123.4VIG"},
        // a start power at or above a row's start skips the row
        FormatCase{"2000000000000000000000", true, 21, "2000000000000000000000"},
        FormatCase{"2000000000000000000000", true, 20, "2s"}, FormatCase{"1500000", true, 6, "1500000"},
        FormatCase{"1500000", true, 3, "1.5m"}, FormatCase{"0", true, 5, "0"}));

struct MultiplyCase {
    const char* number;
    float factor;
    int precision;
    const char* expected;
};

// The factor is scaled by the precision and cut to an integer before it meets the number, so a low
// precision costs digits: 0.333333 at 100 becomes 33, and 1000 * 33 / 100 is 330, not 333. The
// number itself must not pass through a float, which the 30-digit row would reveal.
TEST(BigIntegerExtension, FloatMultiplyTruncatesThePrecisionProductAndTheQuotient) {
    const MultiplyCase cases[] = {
        {"200", 0.5f, 100000, "100"},
        {"3", 0.5f, 100000, "1"},         // 1.5 truncated
        {"1000", 0.333333f, 100, "330"},  // 33.3333 -> 33
        {"123456789012345678901234567890", 1.0f, 100000, "123456789012345678901234567890"},
        {"-7", 0.5f, 100, "-3"},  // toward zero
        {"500", 0.0f, 100000, "0"},
    };
    for (const MultiplyCase& c : cases) {
        EXPECT_EQ(BigIntegerExtension::FloatMultiply(Big(c.number), c.factor, c.precision), Big(c.expected))
            << c.number << " x " << c.factor;
    }
}

}  // namespace
}  // namespace tt
