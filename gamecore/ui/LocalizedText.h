#pragma once
// A text element that shows a key of the text table in the current language: the toolkit's Text on
// the same object, filled by the locale component this derives from (and again on every language
// switch). In templates: {"type": "LocalizedText", "key": "btn_play"}.
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleComponent.h"
#include "gamecore/localization/impl/ILocaleText.h"

namespace tt {

template <typename T>
class FieldTable;

class LocalizedText : public LocaleComponent {
public:
    static void Describe(FieldTable<LocalizedText>& table);

    // Shows the key's text with these positional arguments ({0}, {1}...).
    void SetValues(std::vector<std::string> values);

protected:
    void Awake() override;

private:
    // The Text on the object as the locale component sees it.
    class Adapter final : public ILocaleText {
    public:
        Text* text = nullptr;
        void SetText(const std::string& value) override {
            if (text) text->SetText(value);
        }
        const std::string& GetText() const override {
            static const std::string empty;
            return text ? text->GetText() : empty;
        }
        void SetFontSize(float size) override {
            if (text) text->fontSize = static_cast<int>(size);
        }
        int GetTextLineCount(const std::string& value) const override;
    };
    void SetKeyField(std::string key) { keyForTranslate = std::move(key); }
    void SetSuffixField(std::string value) { suffix = std::move(value); }
    void SetPrefixField(std::string value) { prefix = std::move(value); }
    void SetUpperField(bool value) { isFirstUpper = value; }

    Adapter adapter_;
};

}  // namespace tt
