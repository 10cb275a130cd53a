/*
 * Draws uniform numbers from one generator shared by the process and maps them onto ranges. Value
 * makes the draw, and the RangeOf overloads depend only on the draw they are given, so a mapping
 * can be repeated exactly.
 */
#include "gamecore/model/SRandom.h"

#include <algorithm>
#include <mutex>
#include <random>
#include <stdexcept>

namespace tt {
namespace {

constexpr const char* kBoundsMessage = "Max is smaller than min";

double NextDouble() {
    static std::mutex mutex;
    static std::mt19937_64 generator{std::random_device{}()};
    // Each draw changes the generator's state, so concurrent callers must take turns.
    std::lock_guard lock(mutex);
    return std::uniform_real_distribution<double>(0.0, 1.0)(generator);
}

}  // namespace

float SRandom::Value() {
    return static_cast<float>(NextDouble());
}

std::int32_t SRandom::Range(std::int32_t min, std::int32_t max) {
    if (min >= max) throw std::invalid_argument(kBoundsMessage);
    return RangeOf(Value(), min, max);
}

float SRandom::Range(float min, float max) {
    // Written as a negation so that NaN bounds are rejected too.
    if (!(min < max)) throw std::invalid_argument(kBoundsMessage);
    return RangeOf(Value(), min, max);
}

std::int32_t SRandom::RangeOf(float draw, std::int32_t min, std::int32_t max) {
    if (min >= max) throw std::invalid_argument(kBoundsMessage);
    // Widened to 64 bits because max - min can overflow 32 bits.
    const float span = static_cast<float>(static_cast<std::int64_t>(max) - min);
    const float scaled = draw * span + static_cast<float>(min);
    // Rounding in single precision can reach max (or overshoot the 32-bit range near its ends).
    if (scaled >= static_cast<float>(max)) return max - 1;
    if (scaled <= static_cast<float>(min)) return min;
    const auto result = static_cast<std::int64_t>(scaled);
    return static_cast<std::int32_t>(
        std::clamp<std::int64_t>(result, min, static_cast<std::int64_t>(max) - 1));
}

float SRandom::RangeOf(float draw, float min, float max) {
    if (!(min < max)) throw std::invalid_argument(kBoundsMessage);
    // For 0 to 10, draw 0.5 gives 5.11, while 0.99 is capped and gives 10.
    return min + (max - min) * std::min(1.0f, draw * 1.022f);
}

}  // namespace tt
