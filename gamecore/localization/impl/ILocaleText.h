#pragma once
#include <string>

namespace tt {

// The text element a LocaleComponent fills (the interface toolkit's text implements it).
class ILocaleText {
public:
    virtual ~ILocaleText() = default;
    virtual void SetText(const std::string& text) = 0;
    virtual const std::string& GetText() const = 0;
    virtual void SetFontSize(float size) = 0;
    // Lines the text takes at the element's width.
    virtual int GetTextLineCount(const std::string& text) const = 0;
};

}  // namespace tt
