#pragma once
// A handle to a running tween. Handles are cheap to copy and stay safe after the tween ends: an empty
// or finished handle reports IsActive() == false and ignores every call.
#include "engine/tween/TweenCore.h"

#include <functional>
#include <memory>

namespace tt {

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenCore> core) : core_(std::move(core)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // count -1 = forever.
    Tween& SetLoops(int count, LoopType type = LoopType::Restart);
    // Advance by real (unscaled) time instead of game time.
    Tween& SetIgnoreTimeScale(bool ignore = true);
    Tween& SetRelative(bool relative = true);
    // The tween dies (without completing) once `alive` returns false.
    Tween& SetLink(std::function<bool()> alive);

    Tween& OnStart(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnStepComplete(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    void Pause();
    void Play();
    void Complete();
    // With complete = true the tween first jumps to its end and runs its completion.
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    float Duration() const;  // one loop
    float Elapsed() const;   // since it was created, delay included

    const std::shared_ptr<TweenCore>& Core() const { return core_; }

protected:
    std::shared_ptr<TweenCore> core_;
};

}  // namespace tt
