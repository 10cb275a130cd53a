/*
 * Listens for wins on the player's first level flow while enabled and passes each result to
 * LevelStars.
 */
#include "hiddenobject/ui/levels/LevelStarsRecorder.h"

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/levels/LevelStars.h"

namespace tt {

void LevelStarsRecorder::Construct(GamePlayer* player) {
    player_ = player;
}

void LevelStarsRecorder::OnEnable() {
    // Construct has to run before the component is enabled, or nothing is subscribed.
    if (!player_) return;
    const auto flows = player_->GetList<HiddenGameEntity>();
    flow_ = flows.empty() ? nullptr : flows.front();
    if (flow_) win_ = flow_->onWinGame.Subscribe([this] { RecordWin(); });
}

void LevelStarsRecorder::OnDisable() {
    win_.Release();
    flow_ = nullptr;
}

// The win has already moved the level index on to the next level.
void LevelStarsRecorder::RecordWin() {
    if (!flow_ || !CurrencyController::HasInstance()) return;
    // After winning index 4 the flow stands at 5, so 5 - 1 gives the index whose visual number
    // LevelPath::Describe uses to read the stars.
    LevelStars::Record(CurrencyController::Instance(),
                       flow_->GetCurrentLevelForIndexLevel(flow_->LevelIndex() - 1), flow_->LastStars());
}

}  // namespace tt
