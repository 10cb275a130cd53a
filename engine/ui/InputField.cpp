/*
 * Connects keyboard and text events to a TextEditBuffer and shows the result through a text
 * component, a placeholder and two images for caret and selection. Activating registers an event
 * hook and starts text input; deactivating undoes both, so the two must stay paired. Events change
 * the buffer and refresh the text at once, while the marks are placed once a frame in LateUpdate.
 * The field stays focused only while it is the event system's selected object.
 */
#include "engine/ui/InputField.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/host/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace tt {

void InputField::Awake() {
    Selectable::Awake();
    // The limit and content kind are set before the initial text, so that the buffer has them when
    // it takes the text in.
    buffer_.SetLimit(characterLimit);
    buffer_.SetContent(contentType);
    if (textComponent != nullptr && !textComponent->text.empty()) buffer_.SetText(textComponent->text);
    // Caret and selection are drawn by two plain images beside the text.
    GameObject* parent = textComponent ? textComponent->GetGameObject().Parent() : &GetGameObject();
    GameObject* selection = GameObject::Create("Selection", parent);
    selection_ = &selection->AddComponent<Image>();
    selection_->raycastTarget = false;
    selection_->color = selectionColor;
    GameObject* caret = GameObject::Create("Caret", parent);
    caret_ = &caret->AddComponent<Image>();
    caret_->raycastTarget = false;
    caret_->color = caretColor;
    if (textComponent) {
        // Behind the text, in its place among the siblings.
        selection->SetSiblingIndex(textComponent->GetGameObject().SiblingIndex());
    }
    selection->SetActive(false);
    caret->SetActive(false);
    ShowText();
}

void InputField::Start() {
    if (focusOnStart) ActivateInputField();
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // The event hook captures this object, so it must not stay registered once the field is
    // disabled.
    DeactivateInputField();
}

void InputField::SetText(std::string text) {
    buffer_.SetLimit(characterLimit);
    buffer_.SetContent(contentType);
    const std::string before = buffer_.Text();
    buffer_.SetText(text);
    ShowText();
    // Compares what the buffer kept, not what was passed in, so listeners hear nothing if the text
    // ends up the same.
    if (buffer_.Text() != before) onValueChanged.Invoke(buffer_.Text());
}

void InputField::SetTextWithoutNotify(std::string text) {
    buffer_.SetText(text);
    ShowText();
}

void InputField::OnPointerDown(PointerEventData& data) {
    Selectable::OnPointerDown(data);
    if (IsInteractable()) ActivateInputField();
}

// Focus is already taken on the press, so the click has nothing left to do.
void InputField::OnPointerClick(PointerEventData&) {}

void InputField::ActivateInputField() {
    // A second activation would register a second hook and lose the index of the first.
    if (focused_ || !IsInteractable()) return;
    focused_ = true;
    blink_ = 0;
    // Update ends the edit as soon as another object is selected, so the field has to select
    // itself here.
    if (EventSystem* events = EventSystem::Current()) events->SetSelected(&GetGameObject());
    buffer_.MoveEnd(false);
    SDL_StartTextInput();
    if (Engine* engine = Engine::Current())
        hook_ = engine->AddEventHook([this](const SDL_Event& e) { HandleEvent(e); });
    ShowText();
    onSelect.Invoke(buffer_.Text());
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before onEndEdit is invoked, so a listener that deactivates the field again returns
    // at once.
    focused_ = false;
    // Drops unfinished input method text, which would otherwise stay on show.
    buffer_.SetComposition("", 0);
    SDL_StopTextInput();
    // hook_ is -1 when no engine was there at activation, and then there is nothing to remove.
    if (Engine* engine = Engine::Current(); engine && hook_ >= 0) engine->RemoveEventHook(hook_);
    hook_ = -1;
    ShowText();
    onEndEdit.Invoke(buffer_.Text());
}

void InputField::Changed() {
    // Restarting the blink keeps the caret visible right after a change.
    blink_ = 0;
    ShowText();
    onValueChanged.Invoke(buffer_.Text());
}

void InputField::HandleEvent(const SDL_Event& event) {
    if (!focused_) return;
    // The public fields may have changed since the last event, so they are handed to the buffer
    // each time.
    buffer_.SetLimit(characterLimit);
    buffer_.SetContent(contentType);
    switch (event.type) {
        case SDL_TEXTINPUT:
            // Even when nothing was inserted the text is refreshed, but listeners are not told of
            // a change.
            if (buffer_.Insert(event.text.text))
                Changed();
            else
                ShowText();
            break;
        case SDL_TEXTEDITING:
            buffer_.SetComposition(event.edit.text, event.edit.start);
            ShowText();
            break;
        case SDL_KEYDOWN: {
            const SDL_Keycode key = event.key.keysym.sym;
            const bool shift = (event.key.keysym.mod & KMOD_SHIFT) != 0;
            // Either Ctrl or the GUI key works, which covers the shortcuts of the different
            // desktop platforms.
            const bool command = (event.key.keysym.mod & (KMOD_CTRL | KMOD_GUI)) != 0;
            // Moving the caret also restarts the blink, though it does not go through Changed.
            blink_ = 0;
            if (key == SDLK_BACKSPACE) {
                if (buffer_.Backspace()) Changed();
            } else if (key == SDLK_DELETE) {
                if (buffer_.Delete()) Changed();
            } else if (key == SDLK_LEFT) {
                buffer_.MoveLeft(shift);
            } else if (key == SDLK_RIGHT) {
                buffer_.MoveRight(shift);
            } else if (key == SDLK_HOME) {
                buffer_.MoveHome(shift);
            } else if (key == SDLK_END) {
                buffer_.MoveEnd(shift);
            } else if (command && key == SDLK_a) {
                buffer_.SelectAll();
            } else if (command && (key == SDLK_c || key == SDLK_x) && buffer_.HasSelection()) {
                // A password is never copied out.
                if (contentType != InputContent::Password)
                    SDL_SetClipboardText(buffer_.SelectedText().c_str());
                // The selection is known not to be empty here, so Backspace removes it as a whole.
                if (key == SDLK_x && buffer_.Backspace()) Changed();
            } else if (command && key == SDLK_v) {
                // SDL allocates the clipboard text and the caller must free it, whether or not the
                // buffer accepts it.
                if (char* clip = SDL_GetClipboardText()) {
                    if (buffer_.Insert(clip)) Changed();
                    SDL_free(clip);
                }
            } else if (key == SDLK_RETURN || key == SDLK_KP_ENTER) {
                // Submit is announced before the edit ends, so listeners get onSubmit first and
                // then onEndEdit. If a submit listener already ended the edit, the next call does
                // nothing.
                onSubmit.Invoke(buffer_.Text());
                DeactivateInputField();
            } else if (key == SDLK_ESCAPE) {
                DeactivateInputField();
            }
            // Caret moves and select all do not call Changed, so the text is refreshed here for
            // every key.
            ShowText();
            break;
        }
        default:
            break;
    }
}

void InputField::Update() {
    Selectable::Update();
    if (!focused_) return;
    // Unscaled time keeps the caret blinking when game time is slowed or paused.
    blink_ += Time::UnscaledDeltaTime();
    // A press on something else (or on nothing) ends the edit.
    if (EventSystem* events = EventSystem::Current(); events && events->Selected() != &GetGameObject())
        DeactivateInputField();
}

void InputField::ShowText() {
    if (textComponent != nullptr) {
        // The buffer's display form is shown, not its plain text, since it also covers the
        // composition.
        std::string shown = buffer_.Display();
        // Markup typed by the player is shown as typed.
        textComponent->richText = false;
        textComponent->SetText(shown);
    }
    // An unfinished composition already counts as content, although it is not yet part of the
    // text.
    if (placeholder != nullptr)
        placeholder->GetGameObject().SetActive(buffer_.Text().empty() && buffer_.Composition().empty());
}

// Lays the text out again at canvas scale, measures the prefix in pixels and divides by the scale
// to return to the text's units.
float InputField::DisplayX(int characters) {
    // The width of the first characters of what is shown, in the text's units, from its left edge.
    if (textComponent == nullptr) return 0;
    Canvas* canvas = textComponent->GetCanvas();
    const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
    const std::string shown = buffer_.Display();
    TextStyle style;
    style.font = textComponent->font;
    // Rounded to whole pixels and at least 1, as the font is opened at an integer size.
    style.size =
        std::max(1, static_cast<int>(std::lround(static_cast<float>(textComponent->fontSize) * scale)));
    style.wrap = false;
    style.richText = false;
    style.alignment = textComponent->alignment;
    const Vec2 box = textComponent->GetRectTransform().Size() * scale;
    const TextLayout layout =
        TextLayout::Make(shown, style, static_cast<int>(box.x), static_cast<int>(box.y));
    // The first run's x already includes the alignment. With no runs, the alignment's column (0, 1
    // or 2) times half the box width gives the left edge, the middle or the right edge: 100 for
    // centred text in a box 200 wide.
    const float start = layout.runs.empty()
                            ? static_cast<float>(static_cast<int>(style.alignment) % 3) * box.x / 2
                            : static_cast<float>(layout.runs[0].x);
    // The count is in characters but substr needs bytes, and the two differ for UTF-8 text beyond
    // ASCII.
    const std::string prefix = shown.substr(0, TextEditBuffer::ByteOffset(shown, characters));
    int w = 0, h = 0;
    if (TTF_Font* font = FontLibrary::Instance().Open(style.font, style.size); font && !prefix.empty())
        TTF_SizeUTF8(font, prefix.c_str(), &w, &h);
    return (start + static_cast<float>(w)) / scale;
}

void InputField::PlaceMarks() {
    if (caret_ == nullptr || selection_ == nullptr || textComponent == nullptr) return;
    // The caret is on for the first half of each period. At 0.85 blinks a second a period lasts
    // about 1.18 seconds, so it shows for about 0.59. A rate of 0 or less keeps it on and avoids
    // the fmod.
    const bool blinkOn = caretBlinkRate <= 0 || std::fmod(blink_ * caretBlinkRate, 1.0f) < 0.5f;
    // Caret and selection exclude each other: with a selection only the highlight is shown.
    caret_->GetGameObject().SetActive(focused_ && !buffer_.HasSelection() && blinkOn);
    selection_->GetGameObject().SetActive(focused_ && buffer_.HasSelection());
    if (!focused_) return;
    RectTransform& text = textComponent->GetRectTransform();
    const Rect r = text.GetRect();
    const float lineHeight = std::min(r.h, static_cast<float>(textComponent->fontSize) * 1.3f);
    // Marks live beside the text under the same parent: place them by the text's own rectangle.
    const Vec2 origin = text.LocalPosition() + Vec2{r.x, r.y + (r.h - lineHeight) / 2};
    const auto place = [&](Image* image, float x0, float x1) {
        RectTransform& rt = image->GetRectTransform();
        // Both anchors share one point, so the size delta below is the mark's actual size. With
        // the pivot at 0, 0 the position is its lower left corner.
        rt.SetAnchors(text.AnchorMin(), text.AnchorMin());
        rt.SetPivot({0, 0});
        rt.SetSizeDelta({x1 - x0, lineHeight});
        rt.SetLocalPosition(origin + Vec2{x0, 0});
    };
    if (buffer_.HasSelection()) {
        place(selection_, DisplayX(buffer_.SelectionStart()), DisplayX(buffer_.SelectionEnd()));
    } else {
        // The display caret is used because the shown text may hold a composition.
        const float x = DisplayX(buffer_.DisplayCaret());
        place(caret_, x - caretWidth / 2, x + caretWidth / 2);
    }
}

// Runs after the Update step, so the marks follow this frame's edits and focus.
void InputField::LateUpdate() {
    PlaceMarks();
}

}  // namespace tt
