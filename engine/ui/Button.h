#pragma once
// A pressable control: raises onClick when clicked while interactable. With a press scale it also
// shrinks while held and springs back on release.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace tt {

class Button : public Selectable, public IPointerClickHandler {
public:
    Event<> onClick;
    float pressScale = 1.0f;  // e.g. 0.92; 1 = no press animation
    float pressDuration = 0.08f;

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;
    // A click from code (tutorial taps, tests): the same as a click by the pointer.
    void Press();

protected:
    void OnDisable() override;

private:
    void AnimateScale(float to);
    Tween scaleTween_;
    bool scaledDown_ = false;
};

}  // namespace tt
