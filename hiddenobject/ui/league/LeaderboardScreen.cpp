/*
 * Fills the league's name, header, cups and table from the player's league entity, and closes when
 * the shared param's onClose fires. InitParam has to run before InitScreen, which reads control_
 * to decide whether to show a drop. The drop spans two frames: the table is first laid out at the
 * old place, then the player is ranked again and the row moves.
 */
#include "hiddenobject/ui/league/LeaderboardScreen.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/ui/LocalizedText.h"
#include "hiddenobject/ui/league/LeaderBoardScroll.h"
#include "hiddenobject/ui/league/LeaderboardPlayer.h"
#include "hiddenobject/ui/league/LeagueNames.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/ScreenAvailability.h"
#include "screencore/ui/screensparam/ControlMainScreens.h"

namespace tt {

void LeaderboardScreen::Describe(FieldTable<LeaderboardScreen>& t) {
    t.Field("table", &LeaderboardScreen::table);
    t.Field("header", &LeaderboardScreen::header);
    t.Field("leagueName", &LeaderboardScreen::leagueName);
    t.Field("infoButton", &LeaderboardScreen::infoButton);
    t.Field("cupsComplete", &LeaderboardScreen::cupsComplete);
    t.Field("cupsGift", &LeaderboardScreen::cupsGift);
}

void LeaderboardScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                                  AudioManager* audioManager, AssetDatabase* assets) {
    BaseScreen::Construct(root, data, player);
    audioManager_ = audioManager;
    assets_ = assets;
}

void LeaderboardScreen::InitParam(const std::shared_ptr<IScreenParam>& param) {
    BlurBackScreen::InitParam(param);
    // A param of another type, or none, leaves control_ null: the screen still opens, but without
    // the outside close and without the drop.
    control_ = std::dynamic_pointer_cast<ControlMainScreens>(param);
    if (!control_) return;
    Connections().Add(control_->onClose.Subscribe([this] {
        // A second onClose while the closing animation runs must not start it again.
        if (isClosing_) return;
        isClosing_ = true;
        AnimateClose();
    }));
}

void LeaderboardScreen::InitScreen() {
    leaderboard_ = &player_->GetOneEntity<LeaderBoardEntity>();
    BlurBackScreen::InitScreen();
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::OpenLeaderboard, 1);
    if (leagueName) {
        leagueName->SetKey(LeagueNameKey(leaderboard_->GetLeague()));
        leagueName->SetLocale(true);
    }
    if (header) header->ShowLeague();
    ShowCups();

    if (infoButton) {
        if (ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::LeagueInfo))) {
            Connections().Add(infoButton->onClick.Subscribe(
                [] { ScreenHelper::ShowScreen(ScreenCoreIdentificator::LeagueInfo); }));
        } else {
            infoButton->GetGameObject().SetActive(false);
        }
    }
    if (!table) return;
    table->SetPositionToCurrentPlayer();
    // After a loss of stars the table is ranked again here, so the drop is seen.
    if (control_ && control_->IsDecrementLeaderBoard) {
        // Cleared at once because the param is shared: opening the tab again with it must not
        // replay the drop.
        control_->IsDecrementLeaderBoard = false;
        RunNextFrame(this, [this] {
            // Ranking has to come between the two table calls: SetPositionToCurrentPlayer shows
            // the old place, and StartChangePlace ends at once when the place shown already equals
            // the league's.
            leaderboard_->UpdatePlacePlayer();
            (void)table->StartChangePlace();
        });
    }
}

// The cups of the leagues below the current one are won; the rest are still to win, unless the
// highest league was won too.
void LeaderboardScreen::ShowCups() {
    // League 3 gives won = 2, so cups 0 and 1 show as complete and cup 2 onwards as gifts.
    const int won = static_cast<int>(leaderboard_->GetLeague()) - 1;
    const std::size_t count = std::max(cupsComplete.size(), cupsGift.size());
    for (std::size_t i = 0; i < count; ++i) {
        // The highest league has none above it to mark it as won. With 5 cups and the player in
        // league 5, won is 4, and cup 4 turns complete only through IsCompleteLast.
        const bool isLast = i + 1 == count;
        const bool isWon = static_cast<int>(i) < won || (isLast && leaderboard_->IsCompleteLast());
        if (i < cupsComplete.size() && cupsComplete[i]) cupsComplete[i]->SetActive(isWon);
        if (i < cupsGift.size() && cupsGift[i]) cupsGift[i]->SetActive(!isWon);
    }
}

}  // namespace tt
