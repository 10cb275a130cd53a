#pragma once
// Lays a popup out larger on a wide screen. A popup made for a phone, on a tablet or a desktop
// window laid out by height, keeps its phone size in canvas units and looks small there: this
// component, on the popup's root (stretched over its parent), gives the root the scale s and the
// size parent ÷ s, so the root still covers its parent exactly while everything in it grows by s.
// s is parent width ÷ referenceWidth, at most maxScale, at most what keeps `content` (the popup's
// card) within maxHeightShare of the parent's height, and at most what leaves sideRoom units at
// either side of the card (where the corner widgets, the coin counter, stand); never below 1, so a
// phone keeps the template's layout. Follows every change of the parent's size.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/ILayoutElement.h"

namespace tt {

class RectTransform;

class WidePopupScaler : public Component, public ILayoutController {
public:
    RectTransform* content = nullptr;  // the part that must fit in the height; none: no height bound
    float referenceWidth = 720;
    float maxScale = 1.6f;
    float maxHeightShare = 0.8f;
    float sideRoom = 310;

    // The scale for a parent of `parent` canvas units and a card of `card` units ((0, 0): none).
    float ScaleFor(Vec2 parent, Vec2 card) const;

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override {}
    bool ControlsSelf() const override { return true; }
};

}  // namespace tt
