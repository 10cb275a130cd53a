#pragma once
// Making tweens. Every tween made here is registered at once and plays from the next update.
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>

namespace tt::Tweens {

// A tween of any value with a getter and a setter (the start value is read when it starts).
template <typename T>
Tween To(std::function<T()> get, std::function<void(const T&)> set, T to, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), std::move(to), duration);
    TweenManager::Get().Add(core);
    return Tween(core);
}

// A value going from `from` to `to`, reported to `onValue` at every step.
template <typename T>
Tween Value(T from, T to, float duration, std::function<void(const T&)> onValue) {
    auto core = std::make_shared<ValueTween<T>>(nullptr, std::move(onValue), std::move(to), duration);
    core->SetFrom(std::move(from));
    TweenManager::Get().Add(core);
    return Tween(core);
}

}  // namespace tt::Tweens
