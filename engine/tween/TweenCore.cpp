/*
 * Turns running time into a loop number and a time inside that loop, and fires the callbacks in a
 * fixed order. Advance takes off the delay and passes the position to Goto, which clamps it,
 * starts the tween once, renders and then reports steps and completion. Complete and Kill work on
 * the same flags, and once killed a tween renders nothing more.
 */
#include "engine/tween/TweenCore.h"

#include <cmath>

namespace tt {

double TweenCore::FullDuration() const {
    if (duration <= 0.0f) return 0.0;
    if (loops < 0) return std::numeric_limits<double>::infinity();
    return static_cast<double>(duration) * (loops < 1 ? 1 : loops);
}

bool TweenCore::CheckAlive() {
    if (killed_) return false;
    if (alive && !alive()) {
        Kill(false);
        return false;
    }
    return true;
}

bool TweenCore::StartOnce() {
    if (started_) return true;
    started_ = true;
    Begin();
    if (onStart) onStart();
    return !killed_;
}

// With duration 2 and loops 3, p = 5 gives loop 2 at local 1. p = 6 floors to loop 3, past the
// last one, so it becomes loop 2 at local 2: the end of the loop, not a new start.
int TweenCore::LoopAt(double p, double& local) const {
    const int lastLoop = loops < 1 ? 0 : loops - 1;
    if (duration <= 0.0f) {
        local = 0.0;
        return Infinite() ? 0 : lastLoop;
    }
    const double d = duration;
    int loop = static_cast<int>(std::floor(p / d));
    local = p - loop * d;
    if (!Infinite() && loop > lastLoop) {
        loop = lastLoop;
        local = d;
    }
    return loop;
}

void TweenCore::Advance(double dt) {
    if (!CheckAlive() || paused_ || completed_) return;
    elapsed_ += dt;
    if (elapsed_ < delay) return;
    Goto(elapsed_ - delay);
}

void TweenCore::Goto(double p) {
    if (!CheckAlive()) return;
    if (p < 0.0) p = 0.0;
    const double full = FullDuration();
    if (!Infinite() && p > full) p = full;
    // position_ begins at -1, so a first Goto(0) still gets through and renders.
    if (p == position_) return;
    if (!StartOnce()) return;
    double prevLocal = 0.0;
    const int prevLoop = position_ < 0.0 ? 0 : LoopAt(position_, prevLocal);
    double local = 0.0;
    const int loop = LoopAt(p, local);
    position_ = p;
    RenderAt(loop, local);
    if (onUpdate) onUpdate();
    // Fires once for each loop left behind: a jump from loop 0 to loop 2 gives two steps. The last
    // loop's step comes with the completion below.
    for (int k = prevLoop; k < loop && !killed_; ++k)
        if (onStepComplete) onStepComplete();
    if (killed_) return;
    if (Infinite() || p < full) {
        completed_ = false;
        return;
    }
    if (completed_) return;
    completed_ = true;
    if (onStepComplete) onStepComplete();
    if (onComplete) onComplete();
    // A tween with a parent stays unkilled, so a later Goto to an earlier position can show it
    // again and clear completed_.
    if (parent == nullptr) Kill(false);
}

void TweenCore::Complete() {
    if (!CheckAlive() || completed_) return;
    if (Infinite()) {
        double local = 0.0;
        const int loop = LoopAt(Position(), local);
        if (!StartOnce()) return;
        RenderAt(loop, duration);
        completed_ = true;
        if (onComplete) onComplete();
        if (parent == nullptr) Kill(false);
        return;
    }
    elapsed_ = delay + FullDuration();
    Goto(FullDuration());
}

void TweenCore::Kill(bool complete) {
    if (killed_) return;
    if (complete) {
        Complete();
        // At top level Complete has already killed the tween, and onKill must not run twice.
        if (killed_) return;
    }
    killed_ = true;
    if (onKill) onKill();
}

}  // namespace tt
