#pragma once
// Shows one text of the table in the current language and renders it again on every switch.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace tt {

class ILocaleText;
class LocaleData;

// A component on a text element; it registers when it starts and leaves when it is destroyed.
class LocaleComponent : public Component {
public:
    std::string styleText;        // text style for Korean and Japanese; "None" or empty for none
    std::string keyForTranslate;  // the text's key
    std::string suffix;
    std::string prefix;
    bool isFirstUpper = false;
    std::string formatValues;  // comma-separated arguments {0}, {1}, ...
    ILocaleText* tmpText = nullptr;
    std::vector<std::string> valuesFormat;  // arguments set by code
    Event<> onSetLocale;

    // Every component shares the packaged instance unless given another.
    LocaleComponent();
    explicit LocaleComponent(LocaleData& localeData) : localeData_(localeData) {}
    ~LocaleComponent() override;
    LocaleComponent(const LocaleComponent&) = delete;
    LocaleComponent& operator=(const LocaleComponent&) = delete;

    // When the component starts: registers and renders.
    void Start() override;
    void SetLocale(bool isUseSuffix);
    void SetKey(const std::string& key) { keyForTranslate = key; }
    void SetFormatValue(std::vector<std::string> values) { valuesFormat = std::move(values); }
    void SetSuffix(const std::string& value);
    // Shows a text as it is, styled for `lang` (the current language when empty).
    void ForceSetText(const std::string& text, const std::string& lang);
    void ApplyTag(const std::string& lang);
    int GetTextLineCount(const std::string& text) const;
    void SetFontSize(float size);
    std::string GetText() const;

    // "{0} of {1}" with the arguments in place; "{{" and "}}" are braces.
    static std::string FormatPositional(const std::string& format, const std::vector<std::string>& args);
    // Upper-cases the first letter (Latin and Cyrillic).
    static std::string UpperFirst(const std::string& text);

private:
    LocaleData& localeData_;
    bool registered_ = false;
};

}  // namespace tt
