#pragma once
// A small declarative animation of a page, set in the screen template. DoAction starts it and
// returns how long it takes, in seconds.
#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace tt {

class IPageAction {
public:
    virtual ~IPageAction() = default;
    // `alive` tells the tweens the action starts when their page has gone (ObjectRef::AliveCheck).
    virtual float DoAction(const std::function<bool()>& alive) = 0;
};

namespace page_actions {
// A vector counts as zero when its squared length is below 1e-10.
inline bool IsZero(Vec2 v) {
    return v.x * v.x + v.y * v.y < 1e-10f;
}
// Animates a Vec2 property from its current value to `to` with the ease; dies with `alive`.
void AnimateVec2(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float seconds, Ease ease,
                 const std::function<bool()>& alive);
void AnimateFloat(float from, float to, float seconds, Ease ease, std::function<void(float)> set,
                  const std::function<bool()>& alive);
}  // namespace page_actions

}  // namespace tt
