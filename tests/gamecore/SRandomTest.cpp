/*
 * Pins how SRandom maps a draw from 0 to 1 onto a range: integers stay below the upper bound,
 * floats may reach it, and an empty range throws. RangeOf takes the draw as an argument, which
 * makes the edges repeatable.
 */
#include "gamecore/model/SRandom.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

namespace tt {
namespace {

TEST(SRandom, IntegerRangeNeverReachesTheUpperBound) {
    // The largest draws round up to max in single precision, and 1 itself can come from narrowing.
    for (float draw : {0.0f, 0.5f, 0.99999f, std::nextafter(1.0f, 0.0f), 1.0f}) {
        const int value = SRandom::RangeOf(draw, 10000, 99999);
        EXPECT_GE(value, 10000);
        EXPECT_LT(value, 99999) << draw;
    }
    EXPECT_EQ(SRandom::RangeOf(0.0f, -5, 5), -5);
    for (int i = 0; i < 1000; ++i) {
        const int value = SRandom::Range(0, 3);
        EXPECT_TRUE(value >= 0 && value < 3);
    }
}

TEST(SRandom, FloatRangeReturnsTheUpperBoundForTheTopDraws) {
    EXPECT_EQ(SRandom::RangeOf(0.97848f, 0.0f, 10.0f), 10.0f);
    EXPECT_EQ(SRandom::RangeOf(0.99f, 0.0f, 10.0f), 10.0f);
    EXPECT_LT(SRandom::RangeOf(0.9784f, 0.0f, 10.0f), 10.0f);
    // Not 5, because 10 is already reached at a draw near 0.9785: 0.5 / 0.9785 * 10 is about 5.11.
    EXPECT_FLOAT_EQ(SRandom::RangeOf(0.5f, 0.0f, 10.0f), 5.11f);
}

TEST(SRandom, EmptyOrReversedRangeFails) {
    // The plus turns each lambda into a plain function pointer, giving the list one element type.
    for (auto call : {+[] { SRandom::Range(5, 5); }, +[] { SRandom::Range(6, 5); },
                      +[] { SRandom::Range(1.0f, 1.0f); }, +[] { SRandom::Range(2.0f, 1.0f); }}) {
        try {
            call();
            ADD_FAILURE() << "no failure";
        } catch (const std::invalid_argument& e) {
            EXPECT_STREQ(e.what(), "Max is smaller than min");
        }
    }
}

}  // namespace
}  // namespace tt
