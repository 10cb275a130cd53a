/*
 * Holds an on/off state and keeps its graphic and its group in step with it. Clicks and SetIsOn
 * end in Set, which stores the state, lets the group switch the others off, updates the graphic
 * and raises the event last, so listeners see the group settled. A toggle is in its group's list
 * while enabled and leaves it when disabled or destroyed, because the group holds raw pointers.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace tt {

Toggle::~Toggle() {
    if (group_) group_->Unregister(this);
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    if (group_) group_->Register(this);
    // Comes after Register, which may have changed the state, so the graphic snaps to the settled
    // one.
    ShowGraphic(true);
}

void Toggle::OnDisable() {
    Selectable::OnDisable();
    fade_.Kill();
    if (group_) group_->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_ == group) return;
    if (group_) group_->Unregister(this);
    group_ = group;
    if (group_ && IsActiveAndEnabled()) group_->Register(this);
    if (group_ && isOn_) group_->NotifyToggleOn(this, false);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActiveAndEnabled() || !IsInteractable()) return;
    // In a group that needs one toggle on, clicking the one that is on changes nothing.
    if (isOn_ && group_ && !group_->allowSwitchOff) return;
    SetIsOn(!isOn_);
}

void Toggle::Set(bool on, bool notify) {
    if (on == isOn_) return;
    isOn_ = on;
    if (group_ && on) group_->NotifyToggleOn(this, notify);
    ShowGraphic(false);
    if (notify) onValueChanged.Invoke(on);
}

void Toggle::ShowGraphic(bool instant) {
    if (graphic == nullptr) return;
    // A fade still running would go on writing its old alpha over the new one.
    fade_.Kill();
    const float target = isOn_ ? 1.0f : 0.0f;
    if (instant || graphicFade <= 0 || !IsActiveAndEnabled()) {
        graphic->SetAlpha(target);
        return;
    }
    fade_ = Tweens::Fade(*graphic, target, graphicFade).SetIgnoreTimeScale();
}

}  // namespace tt
