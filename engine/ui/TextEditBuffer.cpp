/*
 * Edits a UTF-8 string through a caret and an anchor, both counted in code points and turned into
 * byte offsets by ByteOffset just before the string is cut. The selection lies between caret and
 * anchor and is empty when they are equal. SetText goes through Insert, so the filter and the
 * limit apply to it as they do to typing. Composition text is held apart and joins the text only
 * in Display, until Insert clears it.
 */
#include "engine/ui/TextEditBuffer.h"

#include <algorithm>

namespace tt {
namespace {

bool IsContinuation(unsigned char c) {
    return (c & 0xC0) == 0x80;
}

// The next code point starting at byte i (i advances); invalid bytes decode as themselves.
char32_t Decode(std::string_view s, std::size_t& i) {
    const auto c = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many bytes follow. For C3 A9, extra is 1 and cp starts as 3, then (3
    // << 6) | 0x29 gives 0xE9.
    int extra = c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    char32_t cp = extra == 3 ? c & 0x07 : extra == 2 ? c & 0x0F : extra == 1 ? c & 0x1F : c;
    ++i;
    // Stops at the first byte that is not a continuation, so a broken sequence does not swallow
    // the next character.
    while (extra-- > 0 && i < s.size() && IsContinuation(static_cast<unsigned char>(s[i])))
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
    return cp;
}

bool IsLetter(char32_t cp) {
    // From U+00C0 upwards everything passes except the multiplication and division signs, which
    // lets accented and non-Latin letters through without a table.
    return (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z') || (cp >= 0xC0 && cp != 0xD7 && cp != 0xF7);
}

}  // namespace

std::size_t TextEditBuffer::ByteOffset(std::string_view text, int index) {
    std::size_t i = 0;
    // An index past the end gives the text's size. In "aéb", index 2 is byte 3.
    for (int n = 0; n < index && i < text.size(); ++n) Decode(text, i);
    return i;
}

int TextEditBuffer::CountCharacters(std::string_view text) {
    int n = 0;
    for (std::size_t i = 0; i < text.size(); ++n) Decode(text, i);
    return n;
}

int TextEditBuffer::Length() const {
    return CountCharacters(text_);
}

bool TextEditBuffer::Allows(char32_t cp, const std::string& before) const {
    if (cp < 0x20 || cp == 0x7F) return false;  // control characters, new lines
    switch (content_) {
        case InputContent::Standard:
        case InputContent::Password:
            return true;
        case InputContent::Integer:
            return (cp >= '0' && cp <= '9') || (cp == '-' && before.empty());
        case InputContent::Decimal:
            // `before` covers the text up to the caret plus what this Insert has accepted so far,
            // and text_ also covers what follows the caret. Both are needed to keep to one point.
            if (cp == '.')
                return before.find('.') == std::string::npos && text_.find('.') == std::string::npos;
            return (cp >= '0' && cp <= '9') || (cp == '-' && before.empty());
        case InputContent::Alphanumeric:
            return (cp >= '0' && cp <= '9') || (cp >= 'a' && cp <= 'z') || (cp >= 'A' && cp <= 'Z');
        case InputContent::Name:
            return IsLetter(cp) || cp == ' ' || cp == '\'' || cp == '-';
    }
    return true;
}

void TextEditBuffer::SetText(std::string_view text) {
    // The old text is emptied first, so it neither counts towards the limit nor affects the
    // filter.
    text_.clear();
    caret_ = anchor_ = 0;
    composition_.clear();
    Insert(text);
}

std::string TextEditBuffer::SelectedText() const {
    const std::size_t a = ByteOffset(text_, SelectionStart()), b = ByteOffset(text_, SelectionEnd());
    return text_.substr(a, b - a);
}

bool TextEditBuffer::EraseSelection() {
    if (!HasSelection()) return false;
    const std::size_t a = ByteOffset(text_, SelectionStart()), b = ByteOffset(text_, SelectionEnd());
    text_.erase(a, b - a);
    // SelectionStart() is read before either index is assigned, so both land on the lower one.
    caret_ = anchor_ = SelectionStart();
    return true;
}

bool TextEditBuffer::Insert(std::string_view typed) {
    // A selection is removed even if nothing typed is accepted, and that alone makes the result
    // true.
    bool changed = EraseSelection();
    std::string before = text_.substr(0, ByteOffset(text_, caret_));
    const std::string after = text_.substr(before.size());
    int length = CountCharacters(text_);
    std::string added;
    int addedCount = 0;
    for (std::size_t i = 0; i < typed.size();) {
        const std::size_t start = i;
        const char32_t cp = Decode(typed, i);
        // Breaks, since no later character can fit either; a refused character is only skipped.
        // With limit 5 and "abcd", typing "xyz" adds just the x.
        if (limit_ > 0 && length >= limit_) break;
        if (!Allows(cp, before + added)) continue;
        added.append(typed.substr(start, i - start));
        ++addedCount;
        ++length;
    }
    if (!added.empty()) {
        text_ = before + added + after;
        caret_ += addedCount;
        anchor_ = caret_;
        changed = true;
    }
    composition_.clear();
    compositionCursor_ = 0;
    return changed;
}

bool TextEditBuffer::Backspace() {
    if (EraseSelection()) return true;
    if (caret_ == 0) return false;
    const std::size_t a = ByteOffset(text_, caret_ - 1), b = ByteOffset(text_, caret_);
    text_.erase(a, b - a);
    caret_ = anchor_ = caret_ - 1;
    return true;
}

bool TextEditBuffer::Delete() {
    if (EraseSelection()) return true;
    if (caret_ >= Length()) return false;
    const std::size_t a = ByteOffset(text_, caret_), b = ByteOffset(text_, caret_ + 1);
    text_.erase(a, b - a);
    return true;
}

void TextEditBuffer::SetCaret(int index, bool select) {
    // Out-of-range indexes are clamped here, so the Move methods can pass caret_ - 1 or caret_ + 1
    // unchecked.
    caret_ = std::clamp(index, 0, Length());
    if (!select) anchor_ = caret_;
}

void TextEditBuffer::MoveLeft(bool select) {
    // Without `select`, an existing selection collapses to its near edge and the caret takes no
    // further step.
    if (HasSelection() && !select) return SetCaret(SelectionStart(), false);
    SetCaret(caret_ - 1, select);
}

void TextEditBuffer::MoveRight(bool select) {
    if (HasSelection() && !select) return SetCaret(SelectionEnd(), false);
    SetCaret(caret_ + 1, select);
}

void TextEditBuffer::MoveHome(bool select) {
    SetCaret(0, select);
}
void TextEditBuffer::MoveEnd(bool select) {
    SetCaret(Length(), select);
}

void TextEditBuffer::SelectAll() {
    anchor_ = 0;
    caret_ = Length();
}

void TextEditBuffer::SetComposition(std::string_view composing, int cursor) {
    composition_ = std::string(composing);
    compositionCursor_ = std::clamp(cursor, 0, CountCharacters(composition_));
}

std::string TextEditBuffer::Display() const {
    if (content_ == InputContent::Password) {
        std::string dots;
        // One dot per character, the composition included, so DisplayCaret's index holds for the
        // dots as well.
        for (int i = 0, n = Length() + CountCharacters(composition_); i < n; ++i)
            dots += "\xE2\x80\xA2";  // •
        return dots;
    }
    if (composition_.empty()) return text_;
    const std::size_t at = ByteOffset(text_, caret_);
    return text_.substr(0, at) + composition_ + text_.substr(at);
}

int TextEditBuffer::DisplayCaret() const {
    return caret_ + (composition_.empty() ? 0 : compositionCursor_);
}

}  // namespace tt
