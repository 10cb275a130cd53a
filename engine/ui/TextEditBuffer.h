#pragma once
// The editing model of a one-line text field: UTF-8 text, a caret and a selection counted in
// characters, the text being composed by an input method (shown at the caret, not yet part of the
// text), a character limit and a filter for what may be typed.
#include <cstdint>
#include <string>
#include <string_view>

namespace tt {

enum class InputContent : std::uint8_t {
    Standard,
    Integer,       // digits, a leading minus
    Decimal,       // digits, one point, a leading minus
    Alphanumeric,  // ASCII letters and digits
    Name,          // letters, spaces, apostrophes and hyphens
    Password,      // any text, shown as dots
};

class TextEditBuffer {
public:
    const std::string& Text() const { return text_; }
    // Replaces the text (filtered and cut to the limit); the caret goes to the end.
    void SetText(std::string_view text);
    void SetLimit(int characters) { limit_ = characters < 0 ? 0 : characters; }  // 0 = none
    void SetContent(InputContent content) { content_ = content; }

    int Length() const;  // characters
    int Caret() const { return caret_; }
    int SelectionStart() const { return caret_ < anchor_ ? caret_ : anchor_; }
    int SelectionEnd() const { return caret_ < anchor_ ? anchor_ : caret_; }
    bool HasSelection() const { return caret_ != anchor_; }
    std::string SelectedText() const;

    // Typed or pasted text: replaces the selection; characters the content does not allow and
    // those beyond the limit are dropped. True when the text changed.
    bool Insert(std::string_view typed);
    bool Backspace();
    bool Delete();
    // Moves the caret; with `select` the selection grows from where it was.
    void MoveLeft(bool select);
    void MoveRight(bool select);
    void MoveHome(bool select);
    void MoveEnd(bool select);
    void SetCaret(int index, bool select);
    void SelectAll();

    // Input method composition (shown at the caret until committed through Insert).
    void SetComposition(std::string_view composing, int cursor);
    const std::string& Composition() const { return composition_; }
    int CompositionCursor() const { return compositionCursor_; }

    // What the field shows: the text with the composition at the caret, or dots for a password.
    std::string Display() const;
    // The caret's position in Display(), in characters.
    int DisplayCaret() const;

    // Byte offset of a character index in `text`.
    static std::size_t ByteOffset(std::string_view text, int index);
    static int CountCharacters(std::string_view text);

private:
    bool Allows(char32_t cp, const std::string& before) const;
    bool EraseSelection();

    std::string text_;
    std::string composition_;
    int compositionCursor_ = 0;
    int caret_ = 0, anchor_ = 0;
    int limit_ = 0;
    InputContent content_ = InputContent::Standard;
};

}  // namespace tt
