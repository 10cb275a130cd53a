#pragma once
// Moves a rectangle: optionally to a start position first, then (animated) to the target.
// With isAddPos both are offsets from where it is.
#include "gamecore/screensystem/pages/actions/IPageAction.h"

namespace tt {

template <typename T>
class FieldTable;
class RectTransform;

struct ChangeAnchoredPosition : IPageAction {
    static void Describe(FieldTable<ChangeAnchoredPosition>& table);

    RectTransform* rect = nullptr;
    Vec2 anchorPos;
    Vec2 initAnchorPos;
    bool isAddPos = false;
    float timeAnimation = 0;
    Ease animationEase = Ease::Linear;

    float DoAction(const std::function<bool()>& alive) override;
};

}  // namespace tt
