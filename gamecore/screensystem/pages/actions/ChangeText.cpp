/*
 * Writes a literal text at once, or hands the text's locale component a new key when localeKey is
 * filled. Both finish immediately, so DoAction returns 0 and leaves the alive check unused.
 */
#include "gamecore/screensystem/pages/actions/ChangeText.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleComponent.h"
#include "gamecore/screensystem/pages/actions/PageActionFields.h"

namespace tt {

void ChangeText::Describe(FieldTable<ChangeText>& t) {
    t.Field("textChange", &ChangeText::textChange);
    t.Field("toText", &ChangeText::toText);
    t.Field("localeKey", &ChangeText::localeKey);
    t.Field("isSuffix", &ChangeText::isSuffix);
}

float ChangeText::DoAction(const std::function<bool()>&) {
    if (!textChange) return 0;
    if (localeKey.empty()) {
        textChange->SetText(toText);
        return 0;
    }
    // A text without a locale component stays unchanged; toText is no fallback here.
    if (auto* locale = textChange->GetGameObject().GetComponent<LocaleComponent>()) {
        locale->SetKey(localeKey);
        locale->SetLocale(isSuffix);
    }
    return 0;
}

}  // namespace tt
