/*
 * Holds the switch's state in isSelect_ and makes the knob and track follow it. Awake saves the
 * template's look as the off look, Press animates between the two looks, and IsInitStartOn jumps
 * to the on look.
 */
#include "hiddenobject/ui/screens/SettingsSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace tt {

void SettingsSwitch::Describe(FieldTable<SettingsSwitch>& t) {
    t.Field("button", &SettingsSwitch::button);
    t.Field("mover", &SettingsSwitch::mover);
    t.Field("backImg", &SettingsSwitch::backImg);
    t.Field("endPos", &SettingsSwitch::endPos);
    t.Field("toColorBack", &SettingsSwitch::toColorBack);
    t.Field("duration", &SettingsSwitch::duration);
}

void SettingsSwitch::Awake() {
    // These are the values Press returns to, so Awake must run before IsInitStartOn; otherwise the
    // on look would be saved as off.
    if (backImg) backImgColor_ = backImg->color;
    if (mover) startPosition_ = mover->AnchoredPosition();
    if (!button) button = GetGameObject().GetComponent<Button>();
    // The button lives on this object or under it, so it never outlives the switch.
    if (button) Connections().Add(button->onClick.Subscribe([this] { Press(); }));
}

void SettingsSwitch::Press() {
    isSelect_ = !isSelect_;
    if (mover) {
        // Stops a slide still running from a quick earlier press, which would pull the knob
        // towards the old end.
        move_.Kill();
        move_ = Tweens::AnchoredPosition(*mover, isSelect_ ? endPos : startPosition_, duration);
        move_.SetIgnoreTimeScale(true);
    }
    if (backImg) {
        colour_.Kill();
        colour_ = Tweens::ColorTo(*backImg, isSelect_ ? toColorBack : backImgColor_, duration);
        colour_.SetIgnoreTimeScale(true);
    }
    // Raised last, so a listener that asks IsSelect() already gets the new state.
    onSelect.Invoke(isSelect_);
}

void SettingsSwitch::IsInitStartOn() {
    isSelect_ = true;
    move_.Kill();
    colour_.Kill();
    if (mover) mover->SetAnchoredPosition(endPos);
    if (backImg) backImg->color = toColorBack;
}

}  // namespace tt
