/*
 * Picks the header for the player's current league and keeps its clock, end state and stars in
 * step with the model. Construct has to supply the player before Awake, which otherwise shows
 * nothing and subscribes to nothing. ShowLeague chooses useHeader_ and maxStars_; the event
 * handlers write through those two, so later events reach whichever header was chosen last.
 */
#include "hiddenobject/ui/league/LeaderboardPlayer.h"

#include <fmt/format.h>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "hiddenobject/ui/league/LeagueHeader.h"

namespace tt {

void LeaderboardPlayer::Describe(FieldTable<LeaderboardPlayer>& t) {
    t.Field("headers", &LeaderboardPlayer::headers);
    t.Field("lastHeader", &LeaderboardPlayer::lastHeader);
}

void LeaderboardPlayer::Construct(GamePlayer* player) {
    if (player) leaderboard_ = &player->GetOneEntity<LeaderBoardEntity>();
}

void LeaderboardPlayer::Awake() {
    if (!leaderboard_) return;
    ShowLeague();
    Connections().Add(leaderboard_->onTimeLeftLeague.Subscribe(
        [this](std::int64_t timeLeft, float progress) { TickTime(timeLeft, progress); }));
    Connections().Add(leaderboard_->onCompleteLeague.Subscribe([this] { CompleteLeague(); }));
    Connections().Add(CurrencyController::Instance().onUpdateProgressView2.Subscribe(
        [this](EnumID currency, const mpz_class& value) { UpdateProgressStar(currency, value); }));
}

void LeaderboardPlayer::ShowLeague() {
    if (!leaderboard_) return;
    // Leagues count from 1 and headers from 0, so league 3 takes headers[2]. A league of 0 would
    // wrap to a huge unsigned index, fail the bounds test and fall to lastHeader, as an empty slot
    // does.
    const auto index = static_cast<std::size_t>(leaderboard_->GetLeague()) - 1;
    useHeader_ = index < headers.size() && headers[index] ? headers[index] : lastHeader;
    for (LeagueHeader* header : headers)
        if (header) header->GetGameObject().SetActive(header == useHeader_);
    if (lastHeader) lastHeader->GetGameObject().SetActive(lastHeader == useHeader_);
    if (!useHeader_) return;
    const LeagueData* rules = leaderboard_->GetLeagueData();
    // Zero stands for no ceiling, and a league without rules counts as that too.
    maxStars_ = rules ? rules->maxStars : 0;
    TickTime(leaderboard_->LeftTimeOfLeague(), 0);
    if (leaderboard_->Complete()) CompleteLeague();
    UpdateProgressStar(CurrencyTypeReserved::StarReserved,
                       CurrencyController::Instance().GetValue(CurrencyTypeReserved::StarReserved));
    useHeader_->SetProgress(maxStars_ > 0 ? leaderboard_->ProgressToNextLeague() : 0, false);
}

void LeaderboardPlayer::TickTime(std::int64_t timeLeft, float) {
    if (useHeader_) useHeader_->SetTimeLeft(timeLeft);
}

void LeaderboardPlayer::CompleteLeague() {
    if (useHeader_) useHeader_->SetCompleteStateTime();
}

// A league without a ceiling shows the stars alone and an empty bar.
void LeaderboardPlayer::UpdateProgressStar(EnumID currency, const mpz_class& value) {
    if (currency != CurrencyTypeReserved::StarReserved || !useHeader_) return;
    // The bar is not touched on this path; ShowLeague is what empties it.
    if (maxStars_ <= 0) {
        useHeader_->SetProgressText(value.get_str());
        return;
    }
    useHeader_->SetProgressText(fmt::format("{}/{}", value.get_str(), maxStars_));
    // With a ceiling of 120, 30 stars give 0.25; 150 give 1.25, which the header clamps to a full
    // bar while the text still reads 150/120.
    useHeader_->SetProgress(static_cast<float>(value.get_d()) / static_cast<float>(maxStars_), true);
}

}  // namespace tt
