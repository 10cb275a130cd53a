/*
 * Fills in a league result screen from the leaderboard and the league star balance, and restarts
 * the league when it goes away. Both buttons run Close(), which just asks the menu to close. The
 * new period is started in OnBeforeClose(), so it does not depend on which button was pressed.
 */
#include "hiddenobject/ui/league/CompleteLeagueLoseScreen.h"

#include <string>

#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/util/FormatDigits.h"
#include "hiddenobject/ui/league/LeagueNames.h"

namespace tt {

void CompleteLeagueLoseScreen::Describe(FieldTable<CompleteLeagueLoseScreen>& t) {
    t.Field("placeText", &CompleteLeagueLoseScreen::placeText);
    t.Field("starsText", &CompleteLeagueLoseScreen::starsText);
    t.Field("winsText", &CompleteLeagueLoseScreen::winsText);
    t.Field("leagueName", &CompleteLeagueLoseScreen::leagueName);
    t.Field("okButton", &CompleteLeagueLoseScreen::okButton);
    t.Field("closeButton", &CompleteLeagueLoseScreen::closeButton);
    t.Field("leagues", &CompleteLeagueLoseScreen::leagues);
}

void CompleteLeagueLoseScreen::InitScreen() {
    leaderboard_ = &player_->GetOneEntity<LeaderBoardEntity>();
    MenuScreen::InitScreen();
    if (placeText) placeText->SetValues({std::to_string(leaderboard_->PlacePlayer())});
    if (winsText) winsText->SetText(std::to_string(leaderboard_->CountWins()));
    if (starsText)
        starsText->SetText(FormatDigits::Format(
            CurrencyController::Instance().GetValue(CurrencyTypeReserved::StarReserved), true, 5));
    if (leagueName) {
        leagueName->SetKey(LeagueNameKey(leaderboard_->GetLeague()));
        leagueName->SetLocale(true);
    }
    ShowForLeague(leagues, leaderboard_->GetLeague());
    if (okButton) Connections().Add(okButton->onClick.Subscribe([this] { Close(); }));
    if (closeButton) Connections().Add(closeButton->onClick.Subscribe([this] { Close(); }));
}

// A second tap, or the other button pressed while the menu is closing, ends at the flag, so
// CloseMenu() is called once.
void CompleteLeagueLoseScreen::Close() {
    if (isClosing_) return;
    isClosing_ = true;
    CloseMenu();
}

// Without InitScreen() there is no leaderboard to settle, and isSettled_ keeps a repeated call
// from starting a second period. The league is started before GenerateLeaderboard() so that the
// table is made for the new period.
void CompleteLeagueLoseScreen::OnBeforeClose() {
    if (isSettled_ || !leaderboard_) return;
    isSettled_ = true;
    leaderboard_->StartLeague(false);
    leaderboard_->GenerateLeaderboard();
}

}  // namespace tt
