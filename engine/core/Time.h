#pragma once
// Frame time for the main thread. The host calls Advance once at the start of every frame.
//
// In fixed-step mode every frame lasts exactly the given milliseconds of both scaled and real
// time, whatever the wall clock says, so runs are deterministic for tests and bots. Times are
// kept in double precision milliseconds, so a fixed 16 ms step adds exactly 16 per frame and
// nothing drifts over long runs.
#include <cstdint>

namespace tt {

class Time {
public:
    // Scaled duration of the current frame in seconds (0 while the time scale is 0).
    static float DeltaTime();
    // The same in milliseconds at full precision (the game clock adds this).
    static double DeltaTimeMs();
    // Real duration of the current frame (ignores the time scale).
    static float UnscaledDeltaTime();
    static double UnscaledDeltaTimeMs();

    static float TimeScale();
    // Negative scales are taken as 0.
    static void SetTimeScale(float scale);

    // Frames begun so far: 1 during the first frame, 0 before it.
    static std::int64_t FrameCount();
    // Scaled seconds since the start (the sum of DeltaTime).
    static double TimeSinceStart();
    // Real seconds since the start (the sum of UnscaledDeltaTime).
    static double RealtimeSinceStartup();

    // 0 switches fixed-step mode off.
    static void SetFixedStep(double milliseconds);
    static double FixedStepMs();
    static bool IsFixedStep();

    // A real frame longer than this (a stall, a debugger) counts as this long in scaled time.
    static constexpr double kMaximumDeltaMs = 1000.0 / 3.0;

    // Starts a frame. realElapsedMs is the wall-clock time since the previous frame; fixed-step
    // mode ignores it.
    static void Advance(double realElapsedMs);
    // Back to the state before the first frame (scale 1, fixed step off).
    static void Reset();
};

}  // namespace tt
