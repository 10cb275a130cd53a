/*
 * Turns durations in seconds into clock or unit texts and reports taps, through one shared
 * instance created on first use.
 */
#include "gamecore/timings/CoreUtil.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/input/InputSystem.h"

namespace tt {

CoreUtil& CoreUtil::Instance() {
    static CoreUtil instance;
    return instance;
}

// A deadline that has just passed gives a negative duration; it shows as zero, not as "-01:-05".
std::string CoreUtil::FormatTimePoint(std::int64_t seconds) const {
    seconds = std::max<std::int64_t>(seconds, 0);
    // Hours wrap at 24 and whole days are dropped: 90061 seconds give "01:01:01".
    const std::int64_t h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    if (h == 0) return fmt::format("{:02}:{:02}", m, s);
    return fmt::format("{:02}:{:02}:{:02}", h, m, s);
}

std::string CoreUtil::FormatTime(std::int64_t seconds) const {
    seconds = std::max<std::int64_t>(seconds, 0);
    // Shows just two units, starting at the largest that is not zero: 90061 gives "1d 1h", 3725
    // gives "1h 2m" and 59 gives "0m 59s".
    const std::int64_t d = seconds / 86400, h = seconds / 3600 % 24, m = seconds / 60 % 60, s = seconds % 60;
    if (d > 0) return fmt::format("{}d {}h", d, h);
    if (h > 0) return fmt::format("{}h {}m", h, m);
    return fmt::format("{}m {}s", m, s);
}

bool CoreUtil::IsTapOnScreen() const {
    const InputSystem* input = InputSystem::Current();
    // No input system counts as no tap.
    return input && input->PointerPressed();
}

}  // namespace tt
