#pragma once
// Grows a rectangle with its parent's width: on a parent wider than referenceWidth canvas units
// (a wide screen laid out by height has room to spare at its sides) the rectangle is scaled by
// parent width / referenceWidth, at most maxScale, so side buttons made for a phone stay as large
// on a desktop window as on the phone. Scales around the rectangle's pivot; follows every change
// of the parent's width. Put it on a holder: a button's press animation owns its own scale.
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace tt {

class WideScaler : public Component, public ILayoutController {
public:
    float referenceWidth = 720;
    float maxScale = 1.6f;

    static float ScaleFor(float parentWidth, float referenceWidth, float maxScale);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool ControlsSelf() const override { return true; }
};

}  // namespace tt
