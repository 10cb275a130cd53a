/*
 * Sets the start alpha and tweens to the end alpha, or goes straight to the end when there is no
 * time; group and graphic are each optional and handled alike.
 */
#include "gamecore/screensystem/pages/actions/ChangeFade.h"

#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "gamecore/screensystem/pages/actions/PageActionFields.h"

namespace tt {

void ChangeFade::Describe(FieldTable<ChangeFade>& t) {
    t.Field("canvasGroup", &ChangeFade::canvasGroup);
    t.Field("graphic", &ChangeFade::graphic);
    t.Field("timeAnimation", &ChangeFade::timeAnimation);
    t.Field("startValue", &ChangeFade::startValue);
    t.Field("endValue", &ChangeFade::endValue);
    t.Enum("animationEase", &ChangeFade::animationEase, page_actions::EaseNames());
}

float ChangeFade::DoAction(const std::function<bool()>& alive) {
    CanvasGroup* group = canvasGroup;
    Graphic* image = graphic;
    if (timeAnimation > 0) {
        if (group) {
            // Written here so that the starting look doesn't depend on when the tween makes its
            // first step.
            group->SetAlpha(startValue);
            page_actions::AnimateFloat(
                startValue, endValue, timeAnimation, animationEase, [group](float a) { group->SetAlpha(a); },
                alive);
        }
        if (image) {
            image->SetAlpha(startValue);
            page_actions::AnimateFloat(
                startValue, endValue, timeAnimation, animationEase, [image](float a) { image->SetAlpha(a); },
                alive);
        }
    } else {
        // Without a duration startValue plays no part.
        if (group) group->SetAlpha(endValue);
        if (image) image->SetAlpha(endValue);
    }
    // Both fades run side by side, so the time counts once: 0.5 s for group and graphic gives 0.5,
    // not 1.
    return timeAnimation;
}

}  // namespace tt
