#pragma once
// A one-line text field. A press focuses it: the platform's text input starts (the on-screen
// keyboard on a phone), typed text, input method composition (shown underlined in place until
// committed), Backspace, Delete, arrows with Shift for selection, Home, End, select all, copy and
// paste go to its editing buffer; Enter submits, Escape or a press elsewhere ends the edit. The
// caret blinks in real time. `textComponent` shows the text, `placeholder` shows while it is empty.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextEditBuffer.h"

#include <SDL2/SDL_events.h>

#include <string>

namespace tt {

class Image;
class Text;

class InputField : public Selectable, public IPointerClickHandler {
public:
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;  // 0 = none
    InputContent contentType = InputContent::Standard;
    Color caretColor{50, 50, 70, 255};
    Color selectionColor{168, 206, 255, 192};
    float caretWidth = 2.0f;
    float caretBlinkRate = 0.85f;  // blinks a second
    bool focusOnStart = false;

    Event<const std::string&> onValueChanged;
    Event<const std::string&> onSelect;  // the edit starts
    Event<const std::string&> onEndEdit;
    Event<const std::string&> onSubmit;

    const std::string& GetText() const { return buffer_.Text(); }
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    bool IsFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();
    const TextEditBuffer& Buffer() const { return buffer_; }

    // Keyboard and text events while focused (the engine's event hook delivers them).
    void HandleEvent(const SDL_Event& event);

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerClick(PointerEventData& data) override;

protected:
    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Changed();
    void ShowText();
    // Caret and selection, placed from the text's layout.
    void PlaceMarks();
    float DisplayX(int characters);

    TextEditBuffer buffer_;
    bool focused_ = false;
    float blink_ = 0.0f;
    int hook_ = -1;
    Image* caret_ = nullptr;
    Image* selection_ = nullptr;
};

}  // namespace tt
