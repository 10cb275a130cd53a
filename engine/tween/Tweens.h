#pragma once
// Making tweens. Every tween made here is registered at once and plays from the next update.
#include "engine/core/Routine.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/ValueTween.h"

#include <functional>
#include <memory>

namespace tt {
class CanvasGroup;
class Component;
class GameObject;
class Graphic;
class Image;
class RectTransform;
class Transform;
}  // namespace tt

namespace tt::Tweens {

// Shortcuts for objects. Each tween dies with its object (or component) without completing.
Tween Move(Transform& transform, Vec2 worldTo, float duration);
Tween MoveLocal(Transform& transform, Vec2 to, float duration);
Tween Scale(Transform& transform, Vec2 to, float duration);
Tween Rotate(Transform& transform, float degrees, float duration);  // local rotation
Tween AnchoredPosition(RectTransform& rect, Vec2 to, float duration);
Tween SizeDelta(RectTransform& rect, Vec2 to, float duration);
Tween OffsetMin(RectTransform& rect, Vec2 to, float duration);
Tween OffsetMax(RectTransform& rect, Vec2 to, float duration);
Tween Fade(Graphic& graphic, float alpha, float duration);
Tween Fade(CanvasGroup& group, float alpha, float duration);
Tween ColorTo(Graphic& graphic, Color to, float duration);
Tween Fill(Image& image, float amount, float duration);

// A routine waits for a tween to end (complete or be killed):
// `Until ended = Tweens::WaitForEnd(t); co_await ended;` (named: see Until).
inline Until WaitForEnd(const Tween& tween) {
    return Until([tween] { return !tween.IsActive(); });
}

// Links an existing tween to an object: it dies with it.
Tween& LinkTo(Tween& tween, const GameObject& object);
// A check that the component is still on its object (components may go before their object).
std::function<bool()> AliveCheck(const Component& component);

// A tween of any value with a getter and a setter (the start value is read when it starts).
template <typename T>
Tween To(std::function<T()> get, std::function<void(const T&)> set, T to, float duration) {
    auto core = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), std::move(to), duration);
    TweenManager::Instance().Add(core);
    return Tween(core);
}

// A value going from `from` to `to`, reported to `onValue` at every step.
template <typename T>
Tween Value(T from, T to, float duration, std::function<void(const T&)> onValue) {
    auto core = std::make_shared<ValueTween<T>>(nullptr, std::move(onValue), std::move(to), duration);
    core->SetFrom(std::move(from));
    TweenManager::Instance().Add(core);
    return Tween(core);
}

}  // namespace tt::Tweens
