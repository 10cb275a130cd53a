#pragma once
// Base of the controls (buttons, toggles, sliders, text fields): interactable or not (a CanvasGroup
// above can switch a whole panel off), and a visual state (normal, pressed, disabled) shown by
// tinting the target graphic, with a short fade.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/ui/EventHandlers.h"

#include <cstdint>

namespace tt {

class Graphic;
template <typename T>
class FieldTable;

class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class State : std::uint8_t { Normal, Pressed, Disabled };
    enum class Transition : std::uint8_t { None, ColorTint };

    struct ColorBlock {
        Color normal{255, 255, 255, 255};
        Color pressed{200, 200, 200, 255};
        Color disabled{200, 200, 200, 128};
        float fadeDuration = 0.1f;
        static void Describe(FieldTable<ColorBlock>& table);
    };

    bool interactable = true;
    Transition transition = Transition::ColorTint;
    ColorBlock colors;
    Graphic* targetGraphic = nullptr;  // the graphic on the same object when not set

    void SetInteractable(bool value);
    // Interactable itself and allowed by every CanvasGroup above.
    bool IsInteractable() const;
    State CurrentState() const;
    bool IsPressed() const { return pressed_; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Shows a state; controls override it to show more (the standard tint runs first).
    virtual void DoStateTransition(State state, bool instant);
    void Refresh(bool instant);

private:
    bool pressed_ = false;
    bool hasShown_ = false;
    State shown_ = State::Normal;
    Tween tintTween_;
};

}  // namespace tt
