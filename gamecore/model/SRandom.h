#pragma once
// The process-wide random source of the game code, seeded differently in every run.
#include <cstdint>

namespace tt {

class SRandom {
public:
    // The next draw in [0, 1), narrowed to single precision (so it can round up to exactly 1).
    static float Value();
    // [min, max): the upper bound never occurs. Throws std::invalid_argument
    // "Max is smaller than min" unless min < max.
    static std::int32_t Range(std::int32_t min, std::int32_t max);
    // [min, max]: max itself comes for about 2.2 % of the draws (every draw >= 1/1.022).
    static float Range(float min, float max);

    // The same rules applied to a given draw.
    static std::int32_t RangeOf(float draw, std::int32_t min, std::int32_t max);
    static float RangeOf(float draw, float min, float max);
};

}  // namespace tt
