#pragma once
#include <cstdint>

namespace tt {

// Something that reacts to the application going to the background and coming back.
class IPausable {
public:
    virtual ~IPausable() = default;
    virtual void PauseState() = 0;
    // pausePassedTime: wall-clock milliseconds the application spent paused.
    virtual void RestoreState(std::int64_t pausePassedTime) = 0;
};

}  // namespace tt
