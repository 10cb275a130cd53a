/*
 * Puts a rectangle at its start position, works out the target once, then tweens or jumps there.
 */
#include "gamecore/screensystem/pages/actions/ChangeAnchoredPosition.h"

#include "engine/ui/RectTransform.h"
#include "gamecore/screensystem/pages/actions/PageActionFields.h"

namespace tt {

void ChangeAnchoredPosition::Describe(FieldTable<ChangeAnchoredPosition>& t) {
    t.Field("rect", &ChangeAnchoredPosition::rect);
    t.Field("anchorPos", &ChangeAnchoredPosition::anchorPos);
    t.Field("initAnchorPos", &ChangeAnchoredPosition::initAnchorPos);
    t.Field("isAddPos", &ChangeAnchoredPosition::isAddPos);
    t.Field("timeAnimation", &ChangeAnchoredPosition::timeAnimation);
    t.Enum("animationEase", &ChangeAnchoredPosition::animationEase, page_actions::EaseNames());
}

float ChangeAnchoredPosition::DoAction(const std::function<bool()>& alive) {
    // A missing rect moves nothing but still reports its time, so the page's duration stays the
    // same.
    if (!rect) return timeAnimation;
    RectTransform* target = rect;
    if (!page_actions::IsZero(initAnchorPos)) {
        target->SetAnchoredPosition(isAddPos ? target->AnchoredPosition() + initAnchorPos : initAnchorPos);
    }
    // Read after the start jump, so with isAddPos the offsets add up: from (100, 0) with
    // initAnchorPos (-50, 0) and anchorPos (80, 0) the rectangle jumps to (50, 0) and ends at
    // (130, 0).
    const Vec2 to = isAddPos ? target->AnchoredPosition() + anchorPos : anchorPos;
    if (timeAnimation > 0) {
        page_actions::AnimateVec2([target] { return target->AnchoredPosition(); },
                                  [target](Vec2 v) { target->SetAnchoredPosition(v); }, to, timeAnimation,
                                  animationEase, alive);
    } else {
        target->SetAnchoredPosition(to);
    }
    return timeAnimation;
}

}  // namespace tt
