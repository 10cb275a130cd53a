/*
 * Takes three properties of a rectangle through the same steps: read the current value, let Target
 * work out the goal, then tween to it or set it. The scale factor is fetched once per run, so all
 * three use the same one. A missing rectangle changes nothing but still counts its time.
 */
#include "gamecore/screensystem/pages/actions/ChangeSize.h"

#include "engine/ui/RectTransform.h"
#include "gamecore/screensystem/pages/actions/PageActionFields.h"
#include "gamecore/ui/ScreenScaler.h"

namespace tt {

void ChangeSize::Describe(FieldTable<ChangeSize>& t) {
    t.Field("rectangle", &ChangeSize::rectangle);
    t.Field("sizeDelta", &ChangeSize::sizeDelta);
    t.Field("offsetMin", &ChangeSize::offsetMin);
    t.Field("offsetMax", &ChangeSize::offsetMax);
    t.Field("isUseScreenScaleY", &ChangeSize::isUseScreenScaleY);
    t.Field("isUseScreenScaleX", &ChangeSize::isUseScreenScaleX);
    t.Field("timeAnimation", &ChangeSize::timeAnimation);
    t.Enum("animationEase", &ChangeSize::animationEase, page_actions::EaseNames());
}

Vec2 ChangeSize::Target(Vec2 configured, Vec2 current, float scaleFactor) const {
    // With configured (300, 0), current (200, 80), factor 2 and only isUseScreenScaleX on, the
    // result is (150, 80).
    Vec2 target{configured.x != 0 ? configured.x : current.x, configured.y != 0 ? configured.y : current.y};
    // A factor of 0 skips the division and leaves the values unscaled.
    if (scaleFactor != 0) {
        if (isUseScreenScaleX) target.x /= scaleFactor;
        if (isUseScreenScaleY) target.y /= scaleFactor;
    }
    return target;
}

float ChangeSize::DoAction(const std::function<bool()>& alive) {
    if (!rectangle) return timeAnimation;
    const ScreenScaler* scaler = ScreenScaler::Get();
    // With no scaler the factor is 1, which also leaves the target as it is.
    const float factor = scaler ? scaler->ScaleFactor() : 1.0f;
    RectTransform* rect = rectangle;
    struct Property {
        Vec2 configured;
        Vec2 (RectTransform::*get)() const;
        void (RectTransform::*set)(Vec2);
    };
    const Property properties[] = {
        {sizeDelta, &RectTransform::SizeDelta, &RectTransform::SetSizeDelta},
        {offsetMin, &RectTransform::OffsetMin, &RectTransform::SetOffsetMin},
        {offsetMax, &RectTransform::OffsetMax, &RectTransform::SetOffsetMax},
    };
    for (const Property& p : properties) {
        const Vec2 current = (rect->*p.get)();
        const Vec2 target = Target(p.configured, current, factor);
        // A property already at its target gets no tween, which would only rewrite the same value
        // for the whole duration.
        if (timeAnimation > 0 && !(target == current)) {
            // The member pointers are copied into the lambdas, because the properties array is
            // gone once this method returns and the tween runs on.
            page_actions::AnimateVec2([rect, get = p.get] { return (rect->*get)(); },
                                      [rect, set = p.set](Vec2 v) { (rect->*set)(v); }, target, timeAnimation,
                                      animationEase, alive);
        } else {
            (rect->*p.set)(target);
        }
    }
    return timeAnimation;
}

}  // namespace tt
