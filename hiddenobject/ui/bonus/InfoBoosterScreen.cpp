/*
 * Gives the help popup its close buttons, which all lead to the same close, and its opening sound.
 */
#include "hiddenobject/ui/bonus/InfoBoosterScreen.h"

#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "screencore/identificators/AudioClipScreenCore.h"

namespace tt {

void InfoBoosterScreen::Describe(FieldTable<InfoBoosterScreen>& t) {
    t.Field("closeButtons", &InfoBoosterScreen::closeButtons);
}

void InfoBoosterScreen::InitScreen() {
    MenuScreen::InitScreen();
    for (Button* button : closeButtons) {
        if (!button) continue;
        // The buttons share isClosing_: once one tap has started the close, further taps on any of
        // them do nothing.
        Connections().Add(button->onClick.Subscribe([this] {
            if (isClosing_) return;
            isClosing_ = true;
            CloseMenu();
        }));
    }
}

void InfoBoosterScreen::PlayShowClip() {
    // Without an audio manager the popup opens silently.
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::OpenReward, 1);
}

}  // namespace tt
