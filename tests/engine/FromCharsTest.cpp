// The floating-point reading the web build uses in place of std::from_chars must give what
// from_chars gives: the same value, the same end, the same error.
#include "engine/core/FromChars.h"

#include <gtest/gtest.h>

#include <string_view>

namespace tt {
namespace {

TEST(FromCharsTest, TheStrtodReadingMatchesFromChars) {
    const std::string_view cases[] = {
        "1.5", "-2", "0", "-0",  ".5",   "5.",    "1e5", "1e",   "2.5x",  "+1",     " 1",   "\t1",
        "--1", "-",  "",  "abc", "0x10", "-0x1p", "inf", "-nan", "1e400", "1e-400", "12,5", "3.14159e-2"};
    for (std::string_view text : cases) {
        double expected = 7, got = 7;
        const auto want = std::from_chars(text.data(), text.data() + text.size(), expected);
        const auto have = FloatFromCharsViaStrtod(text.data(), text.data() + text.size(), got);
        EXPECT_EQ(have.ec, want.ec) << '"' << text << '"';
        if (want.ec == std::errc::invalid_argument) continue;
        EXPECT_EQ(have.ptr - text.data(), want.ptr - text.data()) << '"' << text << '"';
        if (want.ec == std::errc() && expected == expected) {
            EXPECT_EQ(got, expected) << '"' << text << '"';
        }
    }
}

}  // namespace
}  // namespace tt
