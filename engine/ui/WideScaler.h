#pragma once
// Grows a rectangle with its parent's width: on a parent wider than referenceWidth canvas units
// (a wide screen laid out by height has room to spare at its sides) the rectangle is scaled by
// parent width / referenceWidth, at most maxScale, so side buttons made for a phone stay as large
// on a desktop window as on the phone. Scales around the rectangle's pivot; follows every change
// of the parent's width. Put it on a holder: a button's press animation owns its own scale.
// With byScreen the width that counts is the whole canvas's, for a part of a widget that keeps its
// own phone size (the win streak's tray on the start button).
#include "engine/core/Component.h"
#include "engine/ui/ILayoutElement.h"

namespace tt {

class WideScaler : public Component, public ILayoutController {
public:
    float referenceWidth = 720;
    float maxScale = 1.6f;
    bool byScreen = false;

    static float ScaleFor(float parentWidth, float referenceWidth, float maxScale);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool ControlsSelf() const override { return true; }
};

}  // namespace tt
