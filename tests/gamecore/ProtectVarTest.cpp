/*
 * Checks two protected number types, one of 64 bits and one of any size, through their text form
 * and their operators. The text has three fields joined by underscores: a key, the number and a
 * check. Round trips parse what ToString wrote, and WithField then spoils one field at a time to
 * show that the result reads as zero. The last test covers arithmetic at the limits, where the
 * 64-bit type wraps and division by zero throws.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "gamecore/protect/ProtectBigIntegerVar.h"
#include "gamecore/protect/ProtectLongVar.h"

namespace tt {
namespace {

// Replaces field `index` of a text form.
std::string WithField(const std::string& text, int index, const std::string& field) {
    std::vector<std::string> parts;
    std::size_t start = 0, end;
    while ((end = text.find('_', start)) != std::string::npos) {
        parts.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    parts.push_back(text.substr(start));
    // A wrong index throws here instead of writing past the fields. With index 1 and "5000", the
    // 500 between key and check becomes 5000 and both neighbours stay as they were.
    parts.at(static_cast<std::size_t>(index)) = field;
    return parts[0] + "_" + parts[1] + "_" + parts[2];
}

TEST(ProtectLongVar, TextFormReadsBackTheSameNumber) {
    for (std::int64_t value :
         {std::int64_t{0}, std::int64_t{1}, std::int64_t{-1}, std::numeric_limits<std::int64_t>::max(),
          std::numeric_limits<std::int64_t>::min()}) {
        // Zero, both signs and both ends of the range have to survive, the smallest value
        // included, which has no positive counterpart.
        const ProtectLongVar protectedValue(value);
        EXPECT_EQ(ProtectLongVar::Parse(protectedValue.ToString()).Value(), value)
            << protectedValue.ToString();
    }
}

TEST(ProtectBigIntegerVar, TextFormReadsBackTheSameNumber) {
    for (const char* value :
         {"0", "7", "-7", "1000000000000000000000000000000000000000", "-98765432109876543210987654321"}) {
        const ProtectBigIntegerVar protectedValue{mpz_class(value)};
        const std::string text = protectedValue.ToString();
        EXPECT_EQ(ProtectBigIntegerVar::Parse(text).Value(), mpz_class(value)) << text;
        // The number stands in the text in plain decimal, sign included, which is what lets the
        // next test edit it.
        EXPECT_NE(text.find(std::string("_") + value + "_"), std::string::npos) << text;
    }
}

TEST(ProtectVars, EditedOrMalformedTextsReadAsZero) {
    const std::string big = ProtectBigIntegerVar(mpz_class(500)).ToString();
    const std::string small = ProtectLongVar(500).ToString();
    const std::vector<std::string> bad = {
        "",
        "500",
        "1_500",
        WithField(big, 1, "5000"),  // a hand-edited balance
        WithField(big, 1, "500x"),
        WithField(big, 0, "0"),  // zero key
        WithField(big, 2, "0"),  // zero check
        WithField(big, 0, "abc"),
        WithField(big, 2, "99999999999"),  // check beyond 32 bits
    };
    for (const std::string& text : bad) {
        // A bad text gives zero and does not throw, whether a field is missing, is not a number,
        // is out of range or fails the check.
        EXPECT_EQ(ProtectBigIntegerVar::Parse(text).Value(), 0) << text;
    }
    // Off by one is enough: 501 no longer agrees with the key and check written for 500.
    EXPECT_EQ(ProtectLongVar::Parse(WithField(small, 1, "501")).Value(), 0);
    EXPECT_EQ(ProtectLongVar::Parse(small + "_extra").Value(), 500);  // further fields are ignored
}

TEST(ProtectVars, ArithmeticAndComparisons) {
    const ProtectBigIntegerVar a(mpz_class(10)), b(mpz_class(3));
    EXPECT_EQ((a + b).Value(), 13);
    EXPECT_EQ((a - b).Value(), 7);
    EXPECT_EQ((a * b).Value(), 30);
    EXPECT_EQ((a / b).Value(), 3);
    EXPECT_EQ((ProtectBigIntegerVar(mpz_class(-7)) / b).Value(), -2);  // toward zero
    EXPECT_EQ((a + mpz_class(5)).Value(), 15);
    EXPECT_TRUE(b < a && a > b && a >= a && b <= a && a != b);
    EXPECT_TRUE(a > 9 && a < 11);
    EXPECT_THROW(a / ProtectBigIntegerVar(mpz_class(0)), std::domain_error);

    const ProtectLongVar max(std::numeric_limits<std::int64_t>::max());
    EXPECT_EQ((max + 1).Value(), std::numeric_limits<std::int64_t>::min());  // wraps
    // The true quotient, 2^63, does not fit in 64 bits, and plain C++ division would be undefined
    // here. The result wraps back to the smallest value.
    EXPECT_EQ((ProtectLongVar(std::numeric_limits<std::int64_t>::min()) / ProtectLongVar(-1)).Value(),
              std::numeric_limits<std::int64_t>::min());
    EXPECT_THROW(max / ProtectLongVar(0), std::domain_error);
    ProtectLongVar value(4);
    // A new value replaces the old one in the same object, and a change of sign must read back
    // correctly.
    value.SetValue(-40);
    EXPECT_EQ(value.Value(), -40);
    EXPECT_TRUE(value < 0);
}

}  // namespace
}  // namespace tt
