/*
 * Runs the player's league: takes the designer's rules, times the period, generates opponents and
 * ranks the player among them. InjectData must supply the rules before a table is generated, and
 * SetPlayer must run before a period is started or ticked, because it creates the clock. The
 * player's row is rebuilt from the star balance, name, icon and win count held elsewhere, so a
 * change there reaches the table only through GetPlayerData or UpdatePlacePlayer. Random draws are
 * made here, while the arithmetic on them lives in LeagueMath.
 */
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"

#include <limits>

#include "engine/core/Log.h"
#include "gamecore/data/impl/ILeaderboardData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/SRandom.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeagueMath.h"
#include "gamecore/saves/SaveItemLists.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/util/TextResource.h"

namespace tt {

// A record that is not league data still reaches the base class, but leaves the league rules as
// they were.
void LeaderBoardEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    const auto* rules = dynamic_cast<const ILeaderboardData*>(&data);
    if (!rules) return;
    durationLeague_ = rules->DurationLeague();
    maxPlayers_ = rules->MaxPlayers();
    levelOpen_ = rules->LevelOpen();
    goldForSecondPlace_ = rules->GoldForSecondPlace();
    minusStarForLose_ = rules->MinusStarForLose();
    levelStartShowingInterstitial_ = rules->LevelStartShowingInterstitial();
    starsToLose_ = rules->StarsToLose();
    minStarToWin_ = rules->MinStarForWin();
    maxStarToWin_ = rules->MaxStarForWin();
    minWinRate_ = rules->MinWinRate();
    maxWinRate_ = rules->MaxWinRate();
    leagues_ = rules->Leagues();
}

void LeaderBoardEntity::SetPlayer(GamePlayer& owner) {
    GameEntity::SetPlayer(owner);
    tickTimeProcessor_ = &CreateTickTimeProcessor(false);
    // Both callbacks capture this entity, so it must outlive the processor's use of them. The
    // second turns the clock's progress into time left for the listeners.
    tickTimeProcessor_->RegisterRunAction(
        LeagueTimeActionKey, [this](bool, int, bool, const ActionData&) { CompleteLeagueTime(); },
        [this](float progress, const ActionData&) {
            onTimeLeftLeague.Invoke(tickTimeProcessor_->LeftTimeForAction(LeagueTimeActionKey, progress),
                                    progress);
        });
}

void LeaderBoardEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("leaderboard", true)->SetValue(leaderboardData_);
    group.GetItem("league", true)->SetValue(league_);
    group.GetItem("complete", true)->SetValue(complete_);
    group.GetItem("complete_last", true)->SetValue(isCompleteLast_);
    group.GetItem("place_player", true)->SetValue(placePlayer_);
    group.GetItem("count_win", true)->SetValue(countWins_);
    group.GetItem("install", true)->SetValue(isInstall_);
}

void LeaderBoardEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    // The read order matters if a getter throws: fields already assigned keep their restored
    // values and the rest keep what they had. The keys must stay equal to those in ProcessSave.
    leaderboardData_ = group.GetItem("leaderboard", true)->GetListObject<LeaderboardDataItem>();
    league_ = group.GetItem("league", true)->GetEnum<League>();
    complete_ = group.GetItem("complete", true)->GetBool();
    isCompleteLast_ = group.GetItem("complete_last", true)->GetBool();
    placePlayer_ = group.GetItem("place_player", true)->GetInt();
    countWins_ = group.GetItem("count_win", true)->GetInt();
    isInstall_ = group.GetItem("install", true)->GetBool();
}

void LeaderBoardEntity::FirstInitSave() {
    GameEntity::FirstInitSave();
    // This runs on every start, so the saved flag is what keeps a later start from replacing the
    // player's name with a new draw.
    if (isInstall_) return;
    GenerateNameFromNicks();
    isInstall_ = true;
}

void LeaderBoardEntity::TickFrame(std::uint64_t passedTime) {
    tickTimeProcessor_->TickFrame(passedTime);
}

void LeaderBoardEntity::GenerateNameFromNicks() {
    const std::vector<std::string> names = TextResource::Lines(DefaultPlayerNameResource);
    if (names.empty()) return;
    // Using the draw directly as an index relies on Range never returning its upper bound. The
    // empty list was ruled out above.
    player->SetName(
        names[static_cast<std::size_t>(SRandom::Range(0, static_cast<std::int32_t>(names.size())))]);
}

void LeaderBoardEntity::TryStartLeagueFirst() {
    if (league_ != League::none) return;
    // The order is needed: the win count is cleared before it is copied into the player's row, and
    // the league must leave none before its rules can be found for the table.
    StartLeague(false);
    UpLeague();
    GenerateLeaderboard();
}

// Resets the wins and the completion flag and restarts the clock; the league and the table are
// left to the caller.
void LeaderBoardEntity::StartLeague(bool) {
    countWins_ = 0;
    complete_ = false;
    tickTimeProcessor_->RunAfterTime(static_cast<float>(durationLeague_), LeagueTimeActionKey);
}

void LeaderBoardEntity::UpLeague() {
    // The last-league flag is set by a call made while already in Diamond, not by the step that
    // enters it.
    if (league_ >= League::Diamond) {
        league_ = League::Diamond;
        isCompleteLast_ = true;
        return;
    }
    league_ = static_cast<League>(static_cast<int>(league_) + 1);
}

void LeaderBoardEntity::GenerateLeaderboard() {
    const LeagueData* rules = GetLeagueData();
    if (!rules) {
        log::Error("No league rules for league {}; the table stays as it is", static_cast<int>(league_));
        return;
    }
    // Both early returns come before the clear, so the old rows and the player's place survive.
    if (rules->maxStars == -1) return;
    const std::vector<std::string> nicks = TextResource::Lines(NicksResource);
    leaderboardData_.clear();

    LeaderboardDataItem playerRow(player->NamePlayer(), countWins_, PlayerStars(), player->IDIcon());
    // Opponents start with place 0, so place 1 marks the player's row uniquely when Rank looks for
    // it after sorting. Being first in the list also puts the player ahead of opponents with equal
    // stars.
    playerRow.Place = 1;
    leaderboardData_.push_back(playerRow);
    placePlayer_ = 1;

    const int maxGames =
        LeagueMath::MaxGames(rules->maxStars, minStarToWin_, maxStarToWin_, maxWinRate_, starsToLose_);
    const int minRate = static_cast<int>(minWinRate_ * 100.0f);
    const int maxRate = static_cast<int>(maxWinRate_ * 100.0f);
    // Starts at 1 because the player already fills one of the maxPlayers_ rows: 20 players means
    // 19 opponents.
    for (int i = 1; i < maxPlayers_; ++i) {
        const int games = SRandom::Range(0, maxGames);
        const int ratePercent = SRandom::Range(minRate, maxRate);
        const int starsPerWin = SRandom::Range(minStarToWin_, maxStarToWin_);
        const int wins = LeagueMath::Wins(games, ratePercent);
        const int stars = LeagueMath::CapStars(LeagueMath::Stars(games, wins, starsPerWin, starsToLose_),
                                               rules->maxStars, SRandom::Value());
        std::string nick;
        if (!nicks.empty())
            nick =
                nicks[static_cast<std::size_t>(SRandom::Range(0, static_cast<std::int32_t>(nicks.size())))];
        const int icon = LeagueMath::Icon(SRandom::Value());
        leaderboardData_.emplace_back(nick, wins, stars, icon);
    }
    UpdatePlacePlayer();
}

void LeaderBoardEntity::UpdatePlacePlayer() {
    if (leaderboardData_.empty()) return;
    // This call also writes the current stars into the stored row, which must happen before
    // sorting. The returned place is the old one, by which Rank recognises the player.
    const LeaderboardDataItem playerRow = GetPlayerData();
    placePlayer_ = LeagueMath::Rank(leaderboardData_, playerRow.Place);
}

LeaderboardDataItem LeaderBoardEntity::GetPlayerData() {
    LeaderboardDataItem fresh(player->NamePlayer(), countWins_, PlayerStars(), player->IDIcon());
    // Place is 1-based, so place 3 is row index 2. With no valid place the table is untouched and
    // the returned row has place 0.
    if (placePlayer_ < 1 || placePlayer_ > static_cast<int>(leaderboardData_.size())) return fresh;
    LeaderboardDataItem& row = leaderboardData_[static_cast<std::size_t>(placePlayer_ - 1)];
    row.Stars = fresh.Stars;
    row.IdIcon = fresh.IdIcon;
    row.Name = fresh.Name;
    row.CountWin = fresh.CountWin;
    return row;
}

const LeagueData* LeaderBoardEntity::GetLeagueData() const {
    for (const LeagueData& data : leagues_) {
        if (data.league == league_) return &data;
    }
    return nullptr;
}

void LeaderBoardEntity::AddGoldForFirstPlace(int factor) {
    // The factor becomes a big integer before multiplying, so the product cannot overflow an int.
    // Without rules for the league the amount is 0.
    player->Add(mpz_class(factor) * GoldForFirstPlace(), CurrencyTypeReserved::GoldReserved, -1);
}

void LeaderBoardEntity::AddGoldForSecondPlace(int factor) {
    player->Add(mpz_class(factor) * goldForSecondPlace_, CurrencyTypeReserved::GoldReserved, -1);
}

int LeaderBoardEntity::GoldForFirstPlace() const {
    const LeagueData* rules = GetLeagueData();
    return rules ? rules->reward : 0;
}

float LeaderBoardEntity::ProgressToNextLeague() const {
    const LeagueData* rules = GetLeagueData();
    if (!rules) return 0;
    // The fraction is not clamped: 150 stars against a maximum of 100 give 1.5.
    return static_cast<float>(PlayerStars()) / static_cast<float>(rules->maxStars);
}

std::int64_t LeaderBoardEntity::LeftTimeOfLeague() const {
    const DelayRun& run = tickTimeProcessor_->FindAction(LeagueTimeActionKey);
    if (!run.IsRun) return 0;
    // Milliseconds are cut to whole seconds, so 1999 gives 1. A stopped clock gives 0.
    return static_cast<std::int64_t>(run.Save.TimeLeft / 1000.0f);
}

int LeaderBoardEntity::PlayerStars() const {
    const mpz_class stars = player->GetValue(CurrencyTypeReserved::StarReserved, -1);
    // The range is checked on the big integer, since narrowing first could turn a huge balance
    // into an unrelated number.
    if (stars > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (stars < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(stars.get_si());
}

void LeaderBoardEntity::CompleteLeagueTime() {
    // Set before the event so that listeners already see the period as complete. It stays set
    // until StartLeague.
    complete_ = true;
    onCompleteLeague.Invoke();
}

}  // namespace tt
