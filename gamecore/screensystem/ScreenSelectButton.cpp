/*
 * Looks up the Button on its own object at Awake and turns each press into a request for the
 * configured screen.
 */
#include "gamecore/screensystem/ScreenSelectButton.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/screensystem/ScreenHelper.h"

namespace tt {

void ScreenSelectButton::Describe(FieldTable<ScreenSelectButton>& t) {
    t.Field("identificator", &ScreenSelectButton::identificator);
}

void ScreenSelectButton::Awake() {
    button_ = GetGameObject().GetComponent<Button>();
    // Without a Button the component stays idle. The identificator is read at press time, so a
    // later change to it counts.
    if (button_)
        Connections().Add(button_->onClick.Subscribe([this] { ScreenHelper::ShowScreen(identificator); }));
}

}  // namespace tt
