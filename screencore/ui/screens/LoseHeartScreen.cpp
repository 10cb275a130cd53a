/*
 * Fills the level number into the popup's texts and plays its own clip on showing. Both buttons
 * lead to Close, where closing_ lets only the first press through.
 */
#include "screencore/ui/screens/LoseHeartScreen.h"

#include <string>

#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/ui/LocalizedText.h"
#include "screencore/identificators/AudioClipScreenCore.h"

namespace tt {

void LoseHeartScreen::Describe(FieldTable<LoseHeartScreen>& t) {
    t.Field("levelText", &LoseHeartScreen::levelText);
    t.Field("okButton", &LoseHeartScreen::okButton);
    t.Field("closeButton", &LoseHeartScreen::closeButton);
}

void LoseHeartScreen::InitScreen() {
    MenuScreen::InitScreen();
    // The number stays 1 when there is no player or no progress entity; otherwise the first entity
    // in the list supplies it.
    std::string level = "1";
    if (player_) {
        const auto list = player_->GetList<MainPlayEntity>();
        if (!list.empty()) level = std::to_string(list.front()->GetVisualLevel());
    }
    for (LocalizedText* text : levelText) {
        if (text) text->SetValues({level});
    }
    if (okButton) Connections().Add(okButton->onClick.Subscribe([this] { Close(); }));
    if (closeButton) Connections().Add(closeButton->onClick.Subscribe([this] { Close(); }));
}

void LoseHeartScreen::PlayShowClip() {
    // The base version is deliberately not called here, as that would play the open sound as well.
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::LoseHeart, 0);
}

void LoseHeartScreen::Close() {
    if (closing_) return;
    closing_ = true;
    CloseMenu();
}

}  // namespace tt
