#pragma once
// Settings for a whole subtree of interface elements: an alpha that multiplies theirs, whether its
// controls react, and whether its graphics catch the pointer at all.
#include "engine/core/Component.h"

namespace tt {

class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;  // the groups above do not apply below this one

    float Alpha() const { return alpha; }
    void SetAlpha(float value) { alpha = value < 0 ? 0 : (value > 1 ? 1 : value); }

    struct Effect {
        float alpha = 1.0f;
        bool interactable = true;
        bool blocksRaycasts = true;
    };
    // What the enabled groups on the object and above it add up to.
    static Effect EffectOn(const GameObject& object);
};

}  // namespace tt
