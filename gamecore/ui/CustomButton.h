#pragma once
// The game's button. With the bounce it shrinks while held (0.1 s to 0.9) and the press reaches
// the button when the shrink ends; on release it snaps back (the button's own press scale is
// not used then). A bouncing button pressed while not
// interactable swallows the press and stops bouncing until it is interactable again. A button
// "clickable always" raises its click even when not interactable. Its state also shows on its
// inner text (a style of a sheet, a colour, a font material) and on objects shown only while
// interactable or only while not.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"

namespace tt {

template <typename T>
class FieldTable;
class ComponentRegistry;
class GameObject;
class Text;

// A font material: how a text's letters are drawn (outline and shadow).
struct FontMaterial {
    float outlineWidth = 0;
    Color outlineColor{0, 0, 0, 255};
    bool shadow = false;
    Color shadowColor{0, 0, 0, 128};
    static void Describe(FieldTable<FontMaterial>& table);
};

// A named text style of a style sheet: a font (empty keeps the text's) and a size (0 keeps it).
struct TextStyleEntry {
    std::string name;
    std::string font;
    int fontSize = 0;
    static void Describe(FieldTable<TextStyleEntry>& table);
};

class CustomButton : public Button {
public:
    static void Describe(FieldTable<CustomButton>& table);

    Text* innerText = nullptr;
    bool isSwitchColorText = false;
    bool isSwitchMaterialText = false;
    Color disableColorText{160, 160, 160, 255};
    Color normColorText{255, 255, 255, 255};
    bool isClickableAlways = false;
    bool isSwitchObjects = false;
    bool isBounce = true;
    FontMaterial normMaterialText;
    FontMaterial disableMaterialText;
    std::vector<GameObject*> objectsNorm;
    std::vector<GameObject*> objectsDisable;
    bool isSwitchStyle = false;
    std::vector<TextStyleEntry> styles;
    std::string normStyle;
    std::string disableStyle;

    bool IsBounce() const { return isBounce; }
    bool IsLockBounce() const { return isLockBounce_; }
    void UpdateInnerTextString(const std::string& text);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void OnDisable() override;
    void DoStateTransition(State state, bool instant) override;

private:
    // Whether the press or release goes to the button at once (no bounce, or bounce locked).
    bool PassesAtOnce() const { return !isBounce || isLockBounce_; }
    void FinishBounces();
    // Scales from 1 to `scale` and hands the event on when the bounce ends; a press on a button
    // that cannot be pressed is swallowed and holds the bounce until it can.
    void BounceTo(float scale, Tween& tween, std::function<void()> deliver);
    void ApplyStyle(const std::string& name);

    Transform* trButton_ = nullptr;
    Tween tweenBounce_;
    Tween tweenBounceDown_;
    bool isLockBounce_ = false;
};

void RegisterCustomButtonComponents(ComponentRegistry& registry);

}  // namespace tt
