/*
 * Plays a sound on opening and closes itself from its button, which the layout may leave out.
 */
#include "hiddenobject/ui/league/LeagueInfoScreen.h"

#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "gamecore/sfx/AudioManager.h"
#include "screencore/identificators/AudioClipScreenCore.h"

namespace tt {

void LeagueInfoScreen::Describe(FieldTable<LeagueInfoScreen>& t) {
    t.Field("closeButton", &LeagueInfoScreen::closeButton);
}

void LeagueInfoScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                                 AudioManager* audioManager) {
    BaseScreen::Construct(root, data, player);
    audioManager_ = audioManager;
}

void LeagueInfoScreen::InitScreen() {
    BlurBackScreen::InitScreen();
    // The audio manager is optional; without one the screen opens silently.
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::OpenReward, 1);
    if (closeButton) {
        Connections().Add(closeButton->onClick.Subscribe([this] {
            // The button can still be clicked during the closing animation, so the flag lets only
            // the first click start it.
            if (isClosing_) return;
            isClosing_ = true;
            AnimateClose();
        }));
    }
}

}  // namespace tt
