/*
 * Fixed input and output pairs pin two pure calculations, the blink period and the decoration
 * scale.
 */
#include <gtest/gtest.h>

#include <vector>

#include "hiddenobject/ui/SnowScaler.h"
#include "hiddenobject/ui/WorldTimer.h"

namespace tt {
namespace {

TEST(WorldTimerTest, TheWarningBlinksFasterAsTheEndComes) {
    struct Case {
        std::int64_t left;
        float period;  // 0: no warning
    };
    // The values stand on both sides of 30, 20, 10 and 5, so a shifted limit fails.
    const std::vector<Case> cases = {{90, 0}, {31, 0}, {30, 3}, {21, 3},   {20, 2},
                                     {11, 2}, {10, 1}, {6, 1},  {5, 0.5f}, {0, 0.5f}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.left);
        EXPECT_FLOAT_EQ(WorldTimer::BlinkPeriod(k.left), k.period);
    }
}

TEST(SnowScalerTest, DecorationGrowsAsTheViewCloses) {
    // 1 + 2/10 = 1.2, and 1 + 2/4 = 1.5 below.
    EXPECT_FLOAT_EQ(SnowScaler::ScaleFor(2, 10), 1.2f);
    EXPECT_FLOAT_EQ(SnowScaler::ScaleFor(2, 4), 1.5f);
    EXPECT_FLOAT_EQ(SnowScaler::ScaleFor(2, 0), 1.0f);  // no view: no change
}

}  // namespace
}  // namespace tt
