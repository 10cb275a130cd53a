/*
 * Null-checked forwarding from the handle to its shared core. Copies of a handle point at the same
 * core, so a setting made through one applies to them all, and setters return the handle for
 * chaining.
 */
#include "engine/tween/Tween.h"

namespace tt {

Tween& Tween::SetEase(Ease ease) {
    if (core_) core_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // Negative delays become 0. A sequence reads the delay when the tween is inserted, so changing
    // it afterwards does not move the entry.
    if (core_) core_->delay = seconds < 0.0f ? 0.0f : seconds;
    return *this;
}
Tween& Tween::SetLoops(int count, LoopType type) {
    if (core_) {
        // Any negative count is stored as -1 and 0 as 1: -5 becomes -1, 0 becomes 1, 3 stays 3.
        core_->loops = count < 0 ? -1 : (count == 0 ? 1 : count);
        core_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetIgnoreTimeScale(bool ignore) {
    if (core_) core_->ignoreTimeScale = ignore;
    return *this;
}
Tween& Tween::SetRelative(bool relative) {
    if (core_) core_->relative = relative;
    return *this;
}
Tween& Tween::SetLink(std::function<bool()> alive) {
    if (core_) core_->alive = std::move(alive);
    return *this;
}
Tween& Tween::OnStart(std::function<void()> callback) {
    // One callback is kept per event, so a second call replaces the first.
    if (core_) core_->onStart = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (core_) core_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnStepComplete(std::function<void()> callback) {
    if (core_) core_->onStepComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (core_) core_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (core_) core_->onKill = std::move(callback);
    return *this;
}

void Tween::Pause() {
    if (core_) core_->Pause();
}
void Tween::Play() {
    if (core_) core_->Play();
}
void Tween::Complete() {
    if (core_) core_->Complete();
}
void Tween::Kill(bool complete) {
    if (core_) core_->Kill(complete);
}

bool Tween::IsActive() const {
    return core_ && core_->IsActive();
}
bool Tween::IsPlaying() const {
    return core_ && core_->IsPlaying();
}
float Tween::Duration() const {
    // An empty handle has no core to ask and reports 0.
    return core_ ? core_->duration : 0.0f;
}
float Tween::Elapsed() const {
    return core_ ? static_cast<float>(core_->Elapsed()) : 0.0f;
}

}  // namespace tt
