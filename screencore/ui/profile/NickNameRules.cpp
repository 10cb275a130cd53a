/*
 * Cleans a typed name and judges it. Check first runs Tidy, then decodes the result one code point
 * at a time, and returns the tidied name with a verdict, so the caller saves exactly what was
 * judged. MessageKey and MessageValue turn that verdict into a text key and the value for it.
 * Nothing here keeps state between calls.
 */
#include "screencore/ui/profile/NickNameRules.h"

#include <optional>

namespace tt {

namespace {

// Decodes the UTF-8 sequence at text[at], advancing at; none for a malformed, overlong or
// surrogate sequence.
std::optional<char32_t> NextCodePoint(std::string_view text, std::size_t& at) {
    // The caller must pass at < text.size(). On failure at is left where it was.
    const auto lead = static_cast<unsigned char>(text[at]);
    int extra = 0;
    char32_t code = 0;
    if (lead < 0x80) {
        ++at;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        extra = 1;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        extra = 2;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        extra = 3;
        code = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // The last continuation byte sits at at + extra and must lie inside the text. With at = 2,
    // extra = 1 and size 3, the sequence is cut off and refused.
    if (at + static_cast<std::size_t>(extra) >= text.size()) return std::nullopt;
    for (int i = 1; i <= extra; ++i) {
        const auto next = static_cast<unsigned char>(text[at + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80) return std::nullopt;
        // Each continuation byte adds six bits: C3 A9 starts as 0x03, becomes 0xC0 after the shift
        // and ends as 0xE9.
        code = (code << 6) | (next & 0x3F);
    }
    // Indexed by the number of extra bytes, this is the smallest code that needs such a length. C0
    // 80 decodes to 0, below 0x80, and is refused as overlong.
    static constexpr char32_t kSmallest[] = {0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[extra] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
    at += static_cast<std::size_t>(extra) + 1;
    return code;
}

bool IsLetter(char32_t c) {
    if ((c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z')) return true;
    // 0xD7 and 0xF7 are the multiplication and division signs, which lie among the letters.
    if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;  // Latin-1 letters, Latin Extended-A/B
    return c >= 0x400 && c <= 0x4FF;                             // Cyrillic
}

bool IsAllowed(char32_t c) {
    return IsLetter(c) || (c >= U'0' && c <= U'9') || c == U' ' || c == U'_' || c == U'-' || c == U'.';
}

}  // namespace

std::string NickNameRules::Tidy(std::string_view text) {
    std::string tidy;
    bool space = false;
    for (const char c : text) {
        if (c == ' ') {
            // A space is only remembered here and written before the next other character. Leading
            // ones are dropped because tidy is still empty, and trailing ones are never written: "
            // Ann   Lee " becomes "Ann Lee". Going byte by byte is fine, since no byte of a
            // multi-byte UTF-8 character equals a space.
            space = !tidy.empty();
            continue;
        }
        if (space) tidy += ' ';
        space = false;
        tidy += c;
    }
    return tidy;
}

NickNameCheck NickNameRules::Check(std::string_view text) {
    NickNameCheck check;
    check.name = Tidy(text);
    const std::string_view name = check.name;
    int length = 0;
    bool letter = false;
    for (std::size_t at = 0; at < name.size();) {
        // The decoder moves at past the character, so its start is kept to cut out a refused one
        // whole.
        const std::size_t start = at;
        const std::optional<char32_t> code = NextCodePoint(name, at);
        if (!code || !IsAllowed(*code)) {
            check.verdict = NickNameVerdict::BadCharacter;
            if (code) check.badCharacter = std::string(name.substr(start, at - start));
            return check;
        }
        letter = letter || IsLetter(*code);
        // Code points are counted, not bytes: six Cyrillic letters take 12 bytes but count as 6.
        ++length;
    }
    // Length is judged before the letter rule, so "12" is TooShort and "123" is NoLetter. A name
    // of spaces alone is empty by now and also TooShort.
    if (length < kMinLength) {
        check.verdict = NickNameVerdict::TooShort;
    } else if (length > kMaxLength) {
        check.verdict = NickNameVerdict::TooLong;
    } else if (!letter) {
        check.verdict = NickNameVerdict::NoLetter;
    }
    return check;
}

const char* NickNameRules::MessageKey(NickNameVerdict verdict) {
    switch (verdict) {
        case NickNameVerdict::Accepted:
            return "";
        case NickNameVerdict::TooShort:
            return "profile_name_too_short";
        case NickNameVerdict::TooLong:
            return "profile_name_too_long";
        case NickNameVerdict::BadCharacter:
            return "profile_name_bad_character";
        case NickNameVerdict::NoLetter:
            return "profile_name_no_letter";
    }
    // Reached only by a value outside the enumerators.
    return "";
}

std::string NickNameRules::MessageValue(const NickNameCheck& check) {
    switch (check.verdict) {
        case NickNameVerdict::TooShort:
            return std::to_string(kMinLength);
        case NickNameVerdict::TooLong:
            return std::to_string(kMaxLength);
        case NickNameVerdict::BadCharacter:
            // Invalid bytes leave badCharacter empty because they can't be shown as text, so a
            // question mark stands in.
            return check.badCharacter.empty() ? "?" : check.badCharacter;
        default:
            return "";
    }
}

}  // namespace tt
