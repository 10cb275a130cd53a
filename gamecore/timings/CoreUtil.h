#pragma once
// Duration texts shown on timers and buttons, and whether the screen is being touched.
#include <cstdint>
#include <string>

namespace tt {

class CoreUtil {
public:
    static CoreUtil& Instance();

    // "mm:ss", or "hh:mm:ss" from one hour on; whole days are dropped (25 hours give "01:00:00").
    std::string FormatTimePoint(std::int64_t seconds) const;
    // "1d 2h" from one day on, "1h 2m" from one hour on, otherwise "1m 2s".
    std::string FormatTime(std::int64_t seconds) const;
    // True while the primary touch (on a desktop: the left mouse button) is down.
    bool IsTapOnScreen() const;
};

}  // namespace tt
