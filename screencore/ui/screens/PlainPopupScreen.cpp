/*
 * Connects an optional close button to CloseMenu, with isClosing_ stopping a second press; without
 * the button, the player has no close control here.
 */
#include "screencore/ui/screens/PlainPopupScreen.h"

#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"

namespace tt {

void PlainPopupScreen::Describe(FieldTable<PlainPopupScreen>& t) {
    t.Field("closeButton", &PlainPopupScreen::closeButton);
}

void PlainPopupScreen::InitScreen() {
    MenuScreen::InitScreen();
    if (!closeButton) return;
    Connections().Add(closeButton->onClick.Subscribe([this] {
        if (isClosing_) return;
        isClosing_ = true;
        CloseMenu();
    }));
}

}  // namespace tt
