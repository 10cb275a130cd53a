/*
 * Turns clicks into onClick and animates the scale while the button is held. Pointer down and up
 * share scaledDown_ and a single scale tween, which is replaced at each change.
 */
#include "engine/ui/Button.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"

namespace tt {

void Button::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (pressScale != 1.0f && IsInteractable()) {
        AnimateScale(pressScale);
        scaledDown_ = true;
    }
}

void Button::OnPointerUp(PointerEventData& data) {
    Selectable::OnPointerUp(data);
    // Tests the flag, not IsInteractable, so a button switched off while held still grows back.
    if (scaledDown_) {
        AnimateScale(1.0f);
        scaledDown_ = false;
    }
}

void Button::OnPointerClick(PointerEventData&) {
    Press();
}

void Button::Press() {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    onClick.Invoke();
}

void Button::OnDisable() {
    Selectable::OnDisable();
    // Killed before the scale is reset, so no later step overwrites it.
    scaleTween_.Kill();
    if (scaledDown_) GetTransform().SetLocalScale({1, 1});
    scaledDown_ = false;
}

void Button::AnimateScale(float to) {
    scaleTween_.Kill();
    scaleTween_ =
        Tweens::Scale(GetTransform(), {to, to}, pressDuration).SetEase(Ease::OutQuad).SetIgnoreTimeScale();
}

}  // namespace tt
