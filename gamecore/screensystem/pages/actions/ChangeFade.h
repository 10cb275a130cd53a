#pragma once
// Fades a group and/or a graphic from startValue to endValue.
#include "gamecore/screensystem/pages/actions/IPageAction.h"

namespace tt {

template <typename T>
class FieldTable;
class CanvasGroup;
class Graphic;

struct ChangeFade : IPageAction {
    static void Describe(FieldTable<ChangeFade>& table);

    CanvasGroup* canvasGroup = nullptr;
    Graphic* graphic = nullptr;
    float timeAnimation = 0;
    float startValue = 0;
    float endValue = 0;
    Ease animationEase = Ease::Linear;

    float DoAction(const std::function<bool()>& alive) override;
};

}  // namespace tt
