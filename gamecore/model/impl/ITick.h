#pragma once
#include <cstdint>

namespace tt {

// Something advanced once per frame with the game clock.
class ITick {
public:
    virtual ~ITick() = default;
    // passedTime: the current game clock in milliseconds (an absolute value, not the frame's delta).
    virtual void TickFrame(std::uint64_t passedTime) = 0;
};

}  // namespace tt
