/*
 * Delays a button's press and release behind a short scale tween and shows whether it is
 * interactable on its text and on chosen objects. Pointer events either go straight to Button or
 * through BounceTo(), which hands a copy to Selectable when the tween ends. A refused press sets a
 * lock that sends later events straight to Button, and DoStateTransition() lifts it once the
 * button is interactable. That same transition applies the normal or disabled look.
 */
#include "gamecore/ui/CustomButton.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"

namespace tt {
namespace {

constexpr float kBounceSeconds = 0.1f;
constexpr float kBounceScale = 0.9f;

// All four values are overwritten, so each material must hold the complete look; none of them
// means "keep what the text has".
void Apply(Text& text, const FontMaterial& material) {
    text.outlineWidth = material.outlineWidth;
    text.outlineColor = material.outlineColor;
    text.shadow = material.shadow;
    text.shadowColor = material.shadowColor;
}

}  // namespace

void FontMaterial::Describe(FieldTable<FontMaterial>& t) {
    t.Field("outlineWidth", &FontMaterial::outlineWidth).Field("outlineColor", &FontMaterial::outlineColor);
    t.Field("shadow", &FontMaterial::shadow).Field("shadowColor", &FontMaterial::shadowColor);
}

void TextStyleEntry::Describe(FieldTable<TextStyleEntry>& t) {
    t.Field("name", &TextStyleEntry::name).Field("font", &TextStyleEntry::font);
    t.Field("fontSize", &TextStyleEntry::fontSize);
}

void CustomButton::Describe(FieldTable<CustomButton>& t) {
    t.Field("innerText", &CustomButton::innerText);
    t.Field("isSwitchColorText", &CustomButton::isSwitchColorText);
    t.Field("isSwitchMaterialText", &CustomButton::isSwitchMaterialText);
    t.Field("disableColorText", &CustomButton::disableColorText);
    t.Field("normColorText", &CustomButton::normColorText);
    t.Field("isClickableAlways", &CustomButton::isClickableAlways);
    t.Field("isSwitchObjects", &CustomButton::isSwitchObjects);
    t.Field("isBounce", &CustomButton::isBounce);
    t.Field("normMaterialText", &CustomButton::normMaterialText);
    t.Field("disableMaterialText", &CustomButton::disableMaterialText);
    t.Field("objectsNorm", &CustomButton::objectsNorm);
    t.Field("objectsDisable", &CustomButton::objectsDisable);
    t.Field("isSwitchStyle", &CustomButton::isSwitchStyle);
    t.Field("styles", &CustomButton::styles);
    t.Field("normStyle", &CustomButton::normStyle);
    t.Field("disableStyle", &CustomButton::disableStyle);
}

void CustomButton::UpdateInnerTextString(const std::string& text) {
    if (innerText) innerText->SetText(text);
}

void CustomButton::FinishBounces() {
    // Completing, unlike the Kill() in OnDisable(), lets a waiting event through: on a tap shorter
    // than 0.1 s the press is handed on before the release starts its own tween.
    tweenBounce_.Complete();
    tweenBounceDown_.Complete();
}

void CustomButton::OnPointerDown(PointerEventData& data) {
    if (PassesAtOnce()) {
        Button::OnPointerDown(data);
        return;
    }
    // The bounce stands in for the button's own press scaling, so the press goes past it.
    BounceTo(kBounceScale, tweenBounceDown_, [this, press = data]() mutable {
        // `press` is a copy because the caller's event may be gone when the tween ends. Changes
        // made to it here do not reach the caller.
        Selectable::OnPointerDown(press);  // NOLINT(bugprone-parent-virtual-call)
    });
}

void CustomButton::OnPointerUp(PointerEventData& data) {
    if (PassesAtOnce()) {
        Button::OnPointerUp(data);
        return;
    }
    // BounceTo() sets the scale to 1 first, so this tween from 1 to 1 shows no motion and only
    // holds the release back for 0.1 s.
    BounceTo(1, tweenBounce_, [this, release = data]() mutable {
        Selectable::OnPointerUp(release);  // NOLINT(bugprone-parent-virtual-call)
    });
}

void CustomButton::BounceTo(float scale, Tween& tween, std::function<void()> deliver) {
    if (!trButton_) trButton_ = &GetTransform();
    if (!IsInteractable() && !isClickableAlways) {
        // The event is dropped without a tween. The release after a refused press then finds the
        // lock set and goes straight to Button.
        isLockBounce_ = true;
        return;
    }
    FinishBounces();
    trButton_->SetLocalScale({1, 1});
    // The tween ignores the time scale, so buttons still answer while game time is stopped.
    tween = Tweens::Scale(*trButton_, {scale, scale}, kBounceSeconds)
                .SetEase(Ease::Linear)
                .SetIgnoreTimeScale()
                .OnComplete(std::move(deliver));
}

void CustomButton::OnDisable() {
    // A button switched off mid-bounce (its screen closed by the press) comes back at full size.
    tweenBounce_.Kill();
    // Killing drops a press or release still waiting, so it is not delivered to a disabled button.
    tweenBounceDown_.Kill();
    if (trButton_) trButton_->SetLocalScale({1, 1});
    Button::OnDisable();
}

void CustomButton::OnPointerClick(PointerEventData& data) {
    Button::OnPointerClick(data);
    // Only for a button that is not interactable, so this click does not add to the one Button
    // raises for an interactable button.
    if (isClickableAlways && !IsInteractable() && IsActiveAndEnabled()) onClick.Invoke();
}

// Needs a non-null `innerText`, which the caller checks. An unknown name changes nothing. A value
// the style leaves out stays as the previous style set it: if the normal style has size 40 and the
// disabled one 0, the disabled text stays at 40.
void CustomButton::ApplyStyle(const std::string& name) {
    const auto it =
        std::find_if(styles.begin(), styles.end(), [&](const TextStyleEntry& s) { return s.name == name; });
    if (it == styles.end()) return;
    if (!it->font.empty()) innerText->font = it->font;
    if (it->fontSize > 0) innerText->fontSize = it->fontSize;
}

void CustomButton::DoStateTransition(State state, bool instant) {
    Button::DoStateTransition(state, instant);
    // The look follows this and not `state`, so every state of an interactable button gets the
    // normal look.
    const bool on = IsInteractable();
    if (on && isBounce) isLockBounce_ = false;
    if (innerText) {
        if (isSwitchStyle) ApplyStyle(on ? normStyle : disableStyle);
        if (isSwitchColorText) innerText->color = on ? normColorText : disableColorText;
        if (isSwitchMaterialText) Apply(*innerText, on ? normMaterialText : disableMaterialText);
    }
    if (isSwitchObjects) {
        // The disabled list runs second, so an object in both lists ends up shown only while the
        // button is not interactable.
        for (GameObject* o : objectsNorm)
            if (o) o->SetActive(on);
        for (GameObject* o : objectsDisable)
            if (o) o->SetActive(!on);
    }
}

void RegisterCustomButtonComponents(ComponentRegistry& registry) {
    registry.Register<CustomButton, Button>("CustomButton");
}

}  // namespace tt
