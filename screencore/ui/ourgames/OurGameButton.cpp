/*
 * Decides once, in Start, whether the button stays, and lets its click open the OurGames screen.
 */
#include "screencore/ui/ourgames/OurGameButton.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void OurGameButton::Start() {
    const auto record = data_ ? data_->GetOurGameData() : nullptr;
    // Missing data counts as a missing record. The object is hidden before the click is connected,
    // so Construct must have run by then.
    if (!record || record->IsDisableAccept()) {
        GetGameObject().SetActive(false);
        return;
    }
    if (Button* button = GetGameObject().GetComponent<Button>())
        Connections().Add(button->onClick.Subscribe([this] { Press(); }));
}

void OurGameButton::Press() {
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::OurGames);
}

}  // namespace tt
