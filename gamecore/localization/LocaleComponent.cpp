/*
 * Builds the text an element shows from a key, a prefix, a suffix and arguments, and hands it to
 * tmpText. Start registers the component with LocaleData, which from then on calls SetLocale at
 * each language switch; the destructor ends that. SetLocale does the rendering, with
 * FormatPositional and UpperFirst as helpers that hold no state.
 */
#include "gamecore/localization/LocaleComponent.h"

#include "gamecore/localization/LocaleData.h"
#include "gamecore/localization/impl/ILocaleText.h"

namespace tt {

namespace {

// Empty parts are kept and spaces are not trimmed: "a,,b" gives "a", "", "b", and an empty text
// gives one empty part.
std::vector<std::string> SplitAtCommas(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (std::size_t comma; (comma = text.find(',', start)) != std::string::npos; start = comma + 1) {
        parts.push_back(text.substr(start, comma - start));
    }
    parts.push_back(text.substr(start));
    return parts;
}

// Writes one to three bytes, enough for code points up to U+FFFF; U+042F becomes D0 AF.
void AppendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

}  // namespace

LocaleComponent::LocaleComponent() : LocaleComponent(LocaleData::Instance()) {}

LocaleComponent::~LocaleComponent() {
    // LocaleData keeps a plain pointer to this component, so it has to be taken out before the
    // object is gone.
    if (registered_) localeData_.RemoveLocaleComponent(*this);
}

void LocaleComponent::Start() {
    localeData_.AddListenLocaleComponent(*this);
    registered_ = true;
    SetLocale(true);
}

void LocaleComponent::SetLocale(bool isUseSuffix) {
    if (keyForTranslate.empty() || !tmpText) return;
    std::string text = localeData_.GetLocaleString(keyForTranslate);
    if (isFirstUpper && !text.empty()) text = UpperFirst(text);
    // This pass sees the translated text alone; the valuesFormat pass below also covers prefix and
    // suffix. A placeholder without an argument survives for that second pass: "{0}/{1}" with
    // formatValues "5" becomes "5/{1}", and valuesFormat {"7", "9"} then makes it "5/9".
    if (!formatValues.empty()) text = FormatPositional(text, SplitAtCommas(formatValues));
    text = prefix + text + (isUseSuffix ? suffix : std::string());
    if (!valuesFormat.empty()) text = FormatPositional(text, valuesFormat);
    tmpText->SetText(text);
    // ApplyTag wraps what the element holds, so it must follow SetText; listeners come last and
    // find the finished text.
    ApplyTag(localeData_.CurrentLangKey());
    onSetLocale.Invoke();
}

void LocaleComponent::SetSuffix(const std::string& value) {
    suffix = value;
    SetLocale(true);
}

void LocaleComponent::ForceSetText(const std::string& text, const std::string& lang) {
    if (!tmpText) return;
    // The text is not stored, so the next SetLocale replaces it when a key is set.
    tmpText->SetText(text);
    ApplyTag(lang.empty() ? localeData_.CurrentLangKey() : lang);
}

void LocaleComponent::ApplyTag(const std::string& lang) {
    if (!tmpText || (lang != "KO" && lang != "JA") || styleText.empty() || styleText == "None") return;
    tmpText->SetText("<style=" + styleText + ">" + tmpText->GetText() + "</style>");
}

int LocaleComponent::GetTextLineCount(const std::string& text) const {
    return tmpText ? tmpText->GetTextLineCount(text) : 0;
}

void LocaleComponent::SetFontSize(float size) {
    if (tmpText) tmpText->SetFontSize(size);
}

std::string LocaleComponent::GetText() const {
    return tmpText ? tmpText->GetText() : std::string();
}

std::string LocaleComponent::FormatPositional(const std::string& format,
                                              const std::vector<std::string>& args) {
    std::string out;
    for (std::size_t i = 0; i < format.size(); ++i) {
        const char c = format[i];
        if ((c == '{' || c == '}') && i + 1 < format.size() && format[i + 1] == c) {
            out += c;
            ++i;
            continue;
        }
        if (c == '{') {
            const std::size_t close = format.find('}', i);
            const std::string inside = close == std::string::npos ? "" : format.substr(i + 1, close - i - 1);
            // Digits alone, and at most three of them, so stoul can neither throw nor overflow.
            if (!inside.empty() && inside.find_first_not_of("0123456789") == std::string::npos &&
                inside.size() < 4) {
                const std::size_t index = std::stoul(inside);
                if (index < args.size()) {
                    out += args[index];
                    // The loop's own step then passes the closing brace; the inserted argument is
                    // not scanned again.
                    i = close;
                    continue;
                }
            }
        }
        out += c;  // not a placeholder (or no such argument): kept as written
    }
    return out;
}

std::string LocaleComponent::UpperFirst(const std::string& text) {
    if (text.empty()) return text;
    const auto b0 = static_cast<unsigned char>(text[0]);
    if (b0 < 0x80) return static_cast<char>(std::toupper(b0)) + text.substr(1);
    // Sequences of three or four bytes, and a two-byte one cut short, come back unchanged.
    if ((b0 & 0xE0) != 0xC0 || text.size() < 2) return text;
    char32_t c = static_cast<char32_t>(((b0 & 0x1F) << 6) | (static_cast<unsigned char>(text[1]) & 0x3F));
    // For example, D0 B0 decodes to 0x430, becomes 0x410 and is written as D0 90.
    if (c >= 0x430 && c <= 0x44F) {
        c -= 0x20;  // а..я
    } else if (c >= 0x450 && c <= 0x45F) {
        c -= 0x50;  // ё and the other Cyrillic letters with marks
    } else if (c >= 0xE0 && c <= 0xFE && c != 0xF7) {
        c -= 0x20;  // à..þ
    } else {
        return text;
    }
    std::string out;
    AppendUtf8(out, c);
    return out + text.substr(2);
}

}  // namespace tt
