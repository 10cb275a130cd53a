#pragma once
#include <chrono>
#include <cstdint>

namespace tt {

class DateTimeExtension {
public:
    // Milliseconds since the Unix epoch, truncated toward zero (also before 1970).
    static std::int64_t UnixTime(std::chrono::system_clock::time_point date) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(date.time_since_epoch()).count();
    }
};

}  // namespace tt
