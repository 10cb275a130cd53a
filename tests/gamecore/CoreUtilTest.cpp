/*
 * Checks the texts made from durations, the conversion of time points to Unix milliseconds, and
 * the question whether the screen is being touched. The first two are plain tables of input and
 * expected output. The last one feeds events to an InputSystem and asks the CoreUtil singleton
 * after each of them.
 */
#include "gamecore/timings/CoreUtil.h"

#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/SyntheticInput.h"
#include "gamecore/timings/DateTimeExtension.h"

namespace tt {
namespace {

TEST(CoreUtilTest, DurationTexts) {
    // The short text keeps the two largest units and cuts the rest without rounding: 86399 s gives
    // "23h 59m". The clock text shows hours only when they are not zero, so 86400 s, with its day
    // dropped, reads "00:00".
    const struct {
        std::int64_t seconds;
        const char* timePoint;
        const char* time;
    } cases[] = {
        {0, "00:00", "0m 0s"},
        {5, "00:05", "0m 5s"},
        {59, "00:59", "0m 59s"},
        {61, "01:01", "1m 1s"},
        {3599, "59:59", "59m 59s"},
        {3600, "01:00:00", "1h 0m"},
        {3661, "01:01:01", "1h 1m"},
        {86399, "23:59:59", "23h 59m"},
        // Whole days are dropped from the clock text, kept in the short text.
        {86400, "00:00", "1d 0h"},
        {90000, "01:00:00", "1d 1h"},
        {86400 + 3600 + 60, "01:01:00", "1d 1h"},
        {10 * 86400 + 5 * 3600, "05:00:00", "10d 5h"},
        {400 * 86400, "00:00", "400d 0h"},
        // A deadline just passed shows as zero.
        {-65, "00:00", "0m 0s"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CoreUtil::Instance().FormatTimePoint(c.seconds), c.timePoint) << c.seconds;
        EXPECT_EQ(CoreUtil::Instance().FormatTime(c.seconds), c.time) << c.seconds;
    }
}

TEST(CoreUtilTest, UnixTimeTruncatesTowardZero) {
    using namespace std::chrono;
    const system_clock::time_point epoch{};
    EXPECT_EQ(DateTimeExtension::UnixTime(epoch), 0);
    EXPECT_EQ(DateTimeExtension::UnixTime(epoch + milliseconds(1700000000123)), 1700000000123);
    EXPECT_EQ(DateTimeExtension::UnixTime(epoch + microseconds(1999)), 1);
    // Minus 1999 microseconds is -1.999 ms; truncation gives -1, where rounding down would give
    // -2.
    EXPECT_EQ(DateTimeExtension::UnixTime(epoch - microseconds(1999)), -1);
}

TEST(CoreUtilTest, TapOnScreenLastsWhileThePrimaryTouchIsDown) {
    EXPECT_FALSE(CoreUtil::Instance().IsTapOnScreen());  // no input at all
    InputSystem input;
    input.SetScreenSize(720, 1280);
    const struct {
        SDL_Event event;
        bool tapping;
    } steps[] = {
        {synthetic::FingerDown(1, {100, 200}, input), true},
        {synthetic::FingerDown(2, {300, 400}, input), true},
        {synthetic::FingerMove(1, {120, 220}, input), true},
        {synthetic::FingerUp(1, {120, 220}, input), false},  // the primary finger lifted
        {synthetic::FingerUp(2, {300, 400}, input), false},
        {synthetic::MouseButton(true, {50, 50}), true},
        {synthetic::MouseButton(false, {50, 50}), false},
    };
    // The steps build on each other, so their order matters. In the fourth, finger 2 is still
    // down, yet the tap has ended because finger 1 was the primary one. A mouse button counts as a
    // touch too.
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        input.HandleEvent(steps[i].event);
        EXPECT_EQ(CoreUtil::Instance().IsTapOnScreen(), steps[i].tapping) << "step " << i;
    }
}

}  // namespace
}  // namespace tt
