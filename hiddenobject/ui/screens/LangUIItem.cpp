#include "hiddenobject/ui/screens/LangUIItem.h"

#include "engine/templates/FieldTable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace tt {

void LangUIItem::Describe(FieldTable<LangUIItem>& t) {
    t.Field("textName", &LangUIItem::textName);
    t.Field("toggle", &LangUIItem::toggle);
}

void LangUIItem::Awake() {
    // The toggle is this item's own child, so it never outlives the item.
    if (toggle)
        Connections().Add(toggle->onValueChanged.Subscribe([this](bool on) {
            if (on) onSelect.Invoke(isoKey_);
        }));
}

void LangUIItem::SetToggleGroup(ToggleGroup* group) {
    if (toggle) toggle->SetGroup(group);
}

void LangUIItem::SetText(const std::string& text) {
    if (textName) textName->SetText(text);
}

}  // namespace tt
