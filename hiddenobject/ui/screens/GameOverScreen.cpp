#include "hiddenobject/ui/screens/GameOverScreen.h"

#include <algorithm>

#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void GameOverScreen::Describe(FieldTable<GameOverScreen>& t) {
    t.Field("restartButton", &GameOverScreen::restartButton);
    t.Field("exitButton", &GameOverScreen::exitButton);
    t.Field("stayButton", &GameOverScreen::stayButton);
}

void GameOverScreen::InitScreen() {
    LevelPopupScreen::InitScreen();
    if (audioManager_) audioManager_->TransitionToSnapshot(0, 0.3f);
    // The pause that opened this has just resumed the timer as it closed. (A choice made already
    // has settled the timer.)
    // The restart confirmation holds it too when it came from the pause (after the busy slots the
    // timer is held for good already).
    if (screenIdentificator == ToID(ScreenCoreIdentificator::LeftGame) ||
        screenIdentificator == ToID(ScreenCoreIdentificator::Restart)) {
        RunNextFrame(this, [this] {
            if (!IsChosen()) Flow().PauseTimer(false);
        });
    }
    BindChoice(restartButton, [this] { Restart(); });
    BindChoice(exitButton, [this] { Exit(); });
    BindChoice(stayButton, [this] { CloseExit(); });
}

void GameOverScreen::Restart() {
    HiddenGameEntity* flow = flow_;
    CloseThen([flow] {
        flow->RestoreTimerForever();
        flow->RemoveHeart();
        flow->RestartLevel();
        flow->RunCurrentLevel();
    });
}

void GameOverScreen::Exit() {
    HiddenGameEntity* flow = flow_;
    ScreenRoot* root = root_;
    // A level that would have counted for the league when won ends on its level result, which
    // takes the lost level's league stars.
    const LeaderBoardEntity& league = player_->GetOneEntity<LeaderBoardEntity>();
    const bool leagueOpen = league.LevelOpen() < flow->GetVisualLevel();
    CloseThen([flow, root, leagueOpen] {
        flow->DestroyLevel();
        flow->RestoreTimerForever();
        // The level is over: its timer must not run out later and report a failure.
        flow->StopTimer();
        // The pause settings (when this came from them) and the in-level screen.
        root->CloseLast(true);
        root->CloseLast(true);
        ScreenHelper::ShowScreen(leagueOpen ? ScreenCoreIdentificator::CompleteLevelLeaderboard
                                            : ScreenCoreIdentificator::SelectLevel);
    });
}

void GameOverScreen::CloseExit() {
    // Back to the busy slots when they brought it (the row is still full); from the pause, back to
    // the level.
    const auto& slots = Flow().PlacesSlots();
    const bool rowFull =
        std::none_of(slots.begin(), slots.end(), [](int id) { return id == HiddenGameEntity::EmptySlot; });
    if (screenIdentificator == ToID(ScreenCoreIdentificator::Restart) && rowFull) {
        CloseThen([] { ScreenHelper::ShowScreen(ScreenCoreIdentificator::BusySlots); });
        return;
    }
    CloseMenu();
    Flow().RestoreTime();
}

}  // namespace tt
