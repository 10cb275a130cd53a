#pragma once
// Keeps a rectangle at most maxWidth canvas units wide, centred where its anchors would put it, so
// that a bar stretched across a phone does not stretch across a tablet or a desktop window too. On
// a narrower parent the rectangle has its template's size. Put it on the bar itself; it follows
// every change of the parent's width (a rotated or resized screen).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"

namespace tt {

class MaxWidthFitter : public Component, public ILayoutController {
public:
    float maxWidth = 720;

    // The size delta's x for a rectangle whose anchors span `span` units and whose template gives
    // it `templateDelta`: the template's, or less so the width stays within `limit`.
    static float LimitedSizeDeltaX(float span, float templateDelta, float limit);

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool ControlsSelf() const override { return true; }

protected:
    void Awake() override;

private:
    float templateDeltaX_ = 0;
};

}  // namespace tt
