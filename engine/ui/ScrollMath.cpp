/*
 * Stateless formulas for one axis; the caller keeps position and velocity and passes them in on
 * each step.
 */
#include "engine/ui/ScrollMath.h"

#include <algorithm>
#include <cmath>

namespace tt {

float ScrollMath::RubberDelta(float overStretch, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The factor climbs from 0 towards 1: in a view of 100, a stretch of 100 gives 1 - 1/1.55,
    // about 0.355, so 35.5.
    const float k = 1.0f - 1.0f / (std::abs(overStretch) * 0.55f / viewSize + 1.0f);
    return k * viewSize * (overStretch < 0 ? -1.0f : 1.0f);
}

float ScrollMath::SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * dt;
    const float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // Never overshoot the target.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = dt > 0.0f ? (output - target) / dt : 0.0f;
    }
    return output;
}

float ScrollMath::Decay(float velocity, float decelerationRate, float dt) {
    const float v = velocity * std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
    // Multiplying alone would never reach zero, so speeds under 1 end the fling.
    return std::abs(v) < 1.0f ? 0.0f : v;
}

float ScrollMath::EdgeOffset(float contentMin, float contentMax, float viewMin, float viewMax,
                             bool alignEnd) {
    const float contentSize = contentMax - contentMin, viewSize = viewMax - viewMin;
    // Content spanning 0 to 50 in a view of 0 to 100 moves by 0, or by 50 with alignEnd.
    if (contentSize <= viewSize) return alignEnd ? viewMax - contentMax : viewMin - contentMin;
    if (contentMin > viewMin) return viewMin - contentMin;
    if (contentMax < viewMax) return viewMax - contentMax;
    return 0.0f;
}

}  // namespace tt
