/*
 * Applies the start scale, if one is set, then tweens or jumps to an absolute target scale.
 */
#include "gamecore/screensystem/pages/actions/ChangeScale.h"

#include "engine/core/Transform.h"
#include "gamecore/screensystem/pages/actions/PageActionFields.h"

namespace tt {

void ChangeScale::Describe(FieldTable<ChangeScale>& t) {
    t.Field("rectangle", &ChangeScale::rectangle);
    t.Field("startScale", &ChangeScale::startScale);
    t.Field("toScale", &ChangeScale::toScale);
    t.Field("timeAnimation", &ChangeScale::timeAnimation);
    t.Enum("animationEase", &ChangeScale::animationEase, page_actions::EaseNames());
}

float ChangeScale::DoAction(const std::function<bool()>& alive) {
    if (!rectangle) return timeAnimation;
    Transform* target = rectangle;
    // Zero stands for unset: the object then starts from the scale it has.
    if (!page_actions::IsZero(startScale)) target->SetLocalScale(startScale);
    // With startScale (0.5, 0.5), toScale (1, 1) and 0.3 s the object snaps to half size and grows
    // to full; with 0 s it is at full size at once.
    if (timeAnimation > 0) {
        page_actions::AnimateVec2([target] { return target->LocalScale(); },
                                  [target](Vec2 v) { target->SetLocalScale(v); }, toScale, timeAnimation,
                                  animationEase, alive);
    } else {
        target->SetLocalScale(toScale);
    }
    return timeAnimation;
}

}  // namespace tt
