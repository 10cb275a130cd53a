#pragma once
// Scales an object: to startScale first unless it is zero, then (animated) to toScale.
#include "gamecore/screensystem/pages/actions/IPageAction.h"

namespace tt {

template <typename T>
class FieldTable;
class Transform;

struct ChangeScale : IPageAction {
    static void Describe(FieldTable<ChangeScale>& table);

    Transform* rectangle = nullptr;
    Vec2 startScale;
    Vec2 toScale{1, 1};
    float timeAnimation = 0;
    Ease animationEase = Ease::Linear;

    float DoAction(const std::function<bool()>& alive) override;
};

}  // namespace tt
