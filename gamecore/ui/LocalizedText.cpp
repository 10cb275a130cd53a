/*
 * Connects the locale component to the Text on the same object: template fields go through setters
 * into the inherited settings, and the adapter passes strings on to the Text.
 */
#include "gamecore/ui/LocalizedText.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void LocalizedText::Describe(FieldTable<LocalizedText>& t) {
    t.Field("key", &LocalizedText::SetKeyField);
    t.Field("suffix", &LocalizedText::SetSuffixField);
    t.Field("prefix", &LocalizedText::SetPrefixField);
    t.Field("isFirstUpper", &LocalizedText::SetUpperField);
}

int LocalizedText::Adapter::GetTextLineCount(const std::string& value) const {
    if (!text) return 0;
    // A copy, because the text is overwritten to count its lines and then put back.
    const std::string kept = text->GetText();
    text->SetText(value);
    const int lines = text->LineCount();
    text->SetText(kept);
    return lines;
}

void LocalizedText::Awake() {
    adapter_.text = GetGameObject().GetComponent<Text>();
    // Must be set before SetLocale(), which writes the text through it.
    tmpText = &adapter_;
    SetLocale(true);
}

void LocalizedText::SetValues(std::vector<std::string> values) {
    SetFormatValue(std::move(values));
    SetLocale(true);
}

}  // namespace tt
