/*
 * Starts the tweens behind the page actions and returns at once, with each tween linked to the
 * caller's alive check.
 */
#include "gamecore/screensystem/pages/actions/IPageAction.h"

#include "engine/tween/Tweens.h"

namespace tt::page_actions {

void AnimateVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds, Ease ease,
                 const std::function<bool()>& alive) {
    // Read once, before the tween starts: every step blends from this same value, although set
    // keeps changing the property meanwhile.
    const Vec2 from = get();
    Tweens::Value<float>(0.0f, 1.0f, seconds,
                         [from, to, set = std::move(set)](const float& t) { set(Vec2::Lerp(from, to, t)); })
        .SetEase(ease)
        .SetLink(alive);
}

void AnimateFloat(float from, float to, float seconds, Ease ease, std::function<void(float)> set,
                  const std::function<bool()>& alive) {
    Tweens::Value<float>(from, to, seconds, [set = std::move(set)](const float& v) { set(v); })
        .SetEase(ease)
        .SetLink(alive);
}

}  // namespace tt::page_actions
