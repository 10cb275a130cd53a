/*
 * Holds the frame clock in one shared State. Advance turns the elapsed time into an unscaled and a
 * scaled delta, adds each to its own total and counts the frame. Deltas and totals change only
 * there and in Reset, so all code running within a frame reads the same times.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace tt {
namespace {

struct State {
    double deltaMs = 0;
    double unscaledDeltaMs = 0;
    double timeMs = 0;
    double realtimeMs = 0;
    float scale = 1;
    std::int64_t frames = 0;
    double fixedStepMs = 0;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

float Time::DeltaTime() {
    return static_cast<float>(Get().deltaMs / 1000.0);
}
double Time::DeltaTimeMs() {
    return Get().deltaMs;
}
float Time::UnscaledDeltaTime() {
    return static_cast<float>(Get().unscaledDeltaMs / 1000.0);
}
double Time::UnscaledDeltaTimeMs() {
    return Get().unscaledDeltaMs;
}
float Time::TimeScale() {
    return Get().scale;
}
void Time::SetTimeScale(float scale) {
    Get().scale = std::max(0.f, scale);
}
std::int64_t Time::FrameCount() {
    return Get().frames;
}
double Time::TimeSinceStart() {
    return Get().timeMs / 1000.0;
}
double Time::RealtimeSinceStartup() {
    return Get().realtimeMs / 1000.0;
}
void Time::SetFixedStep(double milliseconds) {
    Get().fixedStepMs = std::max(0.0, milliseconds);
}
double Time::FixedStepMs() {
    return Get().fixedStepMs;
}
bool Time::IsFixedStep() {
    return Get().fixedStepMs > 0;
}

void Time::Advance(double realElapsedMs) {
    State& s = Get();
    const double real = s.fixedStepMs > 0 ? s.fixedStepMs : std::max(0.0, realElapsedMs);
    s.unscaledDeltaMs = real;
    // The cap comes before the scale: a 2000 ms stall at scale 2 adds about 666.7 ms of scaled
    // time, while realtimeMs gains the full 2000.
    s.deltaMs = std::min(real, kMaximumDeltaMs) * static_cast<double>(s.scale);
    s.realtimeMs += s.unscaledDeltaMs;
    s.timeMs += s.deltaMs;
    ++s.frames;
}

void Time::Reset() {
    Get() = State{};
}

}  // namespace tt
