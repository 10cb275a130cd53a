/*
 * Works out a state from the press flag and interactability, and shows it as a tint on the target
 * graphic. Enabling, pointer events, SetInteractable and the check in Update all lead to Refresh,
 * which calls DoStateTransition only when the state differs from the one last shown.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tt {

void Selectable::Awake() {
    GetGameObject().UseTransform<RectTransform>();
    if (targetGraphic == nullptr) targetGraphic = GetGameObject().GetComponent<Graphic>();
}

void Selectable::OnEnable() {
    Refresh(true);
}

void Selectable::OnDisable() {
    // Otherwise a control disabled while held down would come back looking pressed.
    pressed_ = false;
    tintTween_.Kill();
}

void Selectable::SetInteractable(bool value) {
    interactable = value;
    Refresh(false);
}

bool Selectable::IsInteractable() const {
    return interactable && CanvasGroup::EffectOn(GetGameObject()).interactable;
}

Selectable::State Selectable::CurrentState() const {
    // Disabled outranks a press that is still held.
    if (!IsInteractable()) return State::Disabled;
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::OnPointerDown(PointerEventData&) {
    if (!IsInteractable()) return;
    pressed_ = true;
    Refresh(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    // Not conditional on being interactable, so a press also ends if the control was switched off
    // meanwhile.
    pressed_ = false;
    Refresh(false);
}

void Selectable::Update() {
    // A group above may have changed; keep the look in step.
    if (CurrentState() != shown_) Refresh(false);
}

void Selectable::Refresh(bool instant) {
    const State state = CurrentState();
    // shown_ starts as Normal, so without hasShown_ the first Normal state would never be applied.
    if (hasShown_ && state == shown_) return;
    hasShown_ = true;
    shown_ = state;
    DoStateTransition(state, instant);
}

void Selectable::DoStateTransition(State state, bool instant) {
    if (targetGraphic == nullptr) targetGraphic = GetGameObject().GetComponent<Graphic>();
    if (transition != Transition::ColorTint || targetGraphic == nullptr) return;
    const Color to = state == State::Pressed    ? colors.pressed
                     : state == State::Disabled ? colors.disabled
                                                : colors.normal;
    // Two fades running at once would both write the tint.
    tintTween_.Kill();
    if (instant || colors.fadeDuration <= 0) {
        targetGraphic->tint = to;
        return;
    }
    // The callbacks hold a plain pointer, so the tween is linked to the graphic being alive.
    Graphic* g = targetGraphic;
    tintTween_ = Tweens::To<Color>([g] { return g->tint; }, [g](const Color& c) { g->tint = c; }, to,
                                   colors.fadeDuration)
                     .SetIgnoreTimeScale()
                     .SetLink(Tweens::AliveCheck(*g));
}

}  // namespace tt
