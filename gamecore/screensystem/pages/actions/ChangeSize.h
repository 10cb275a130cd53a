#pragma once
// Changes a rectangle's size delta and offsets. A component of 0 in a configured vector keeps the
// current value; with isUseScreenScaleX/Y that component is divided by the screen scale factor.
#include "gamecore/screensystem/pages/actions/IPageAction.h"

namespace tt {

template <typename T>
class FieldTable;
class RectTransform;

struct ChangeSize : IPageAction {
    static void Describe(FieldTable<ChangeSize>& table);

    RectTransform* rectangle = nullptr;
    Vec2 sizeDelta;
    Vec2 offsetMin;
    Vec2 offsetMax;
    bool isUseScreenScaleY = false;
    bool isUseScreenScaleX = false;
    float timeAnimation = 0;
    Ease animationEase = Ease::Linear;

    float DoAction(const std::function<bool()>& alive) override;
    // The value a property goes to: configured components that are not 0, else the current ones,
    // then divided by the scale factor on the chosen axes.
    Vec2 Target(Vec2 configured, Vec2 current, float scaleFactor) const;
};

}  // namespace tt
