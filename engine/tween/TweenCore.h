#pragma once
// The state of one running tween or sequence, shared by the handles that refer to it.
// Time is kept in double so that fixed steps add up exactly where they can.
#include "engine/tween/Ease.h"

#include <cstdint>
#include <functional>
#include <limits>

namespace tt {

enum class LoopType : std::uint8_t {
    Restart,  // every loop plays from the start again
    Yoyo,     // every other loop plays backwards
};

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings.
    float duration = 0.0f;  // one loop, seconds
    float delay = 0.0f;     // before the first loop
    Ease ease = Ease::Linear;
    int loops = 1;  // -1 = forever
    LoopType loopType = LoopType::Restart;
    bool ignoreTimeScale = false;  // advance by unscaled time
    bool relative = false;         // the end value is an offset from the start value
    std::function<bool()> alive;   // the target still exists; a tween dies with its target

    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    bool Infinite() const { return loops < 0 && duration > 0.0f; }
    // Every loop together (infinity when looping forever); the delay is not included.
    double FullDuration() const;

    // Top level: adds dt to the elapsed time (delay included) and renders there.
    void Advance(double dt);
    // Renders at position p (after the delay, over all loops); a position already shown is not
    // rendered again. Reaching the end completes the tween; at top level it is then killed.
    void Goto(double p);
    // Jumps to the end (an endless tween: the end of its current loop) and runs the completion.
    void Complete();
    void Kill(bool complete);
    void Pause() { paused_ = true; }
    void Play() { paused_ = false; }

    bool IsActive() const { return !killed_; }
    bool IsPlaying() const { return !killed_ && !paused_ && !completed_; }
    bool IsComplete() const { return completed_; }
    bool IsStarted() const { return started_; }
    double Elapsed() const { return elapsed_; }
    double Position() const { return position_ < 0.0 ? 0.0 : position_; }

    // Set when the tween belongs to a sequence; the sequence then drives it.
    TweenCore* parent = nullptr;

protected:
    // Called once, on the first render: capture the start values.
    virtual void Begin() {}
    // Show loop `loop` at loop-local time `time` (0 .. duration).
    virtual void RenderAt(int loop, double time) = 0;

private:
    bool CheckAlive();
    bool StartOnce();
    int LoopAt(double p, double& local) const;

    double elapsed_ = 0.0;
    double position_ = -1.0;  // below 0 = never rendered
    bool started_ = false, completed_ = false, killed_ = false, paused_ = false;
};

}  // namespace tt
