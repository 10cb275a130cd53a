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

void LeaderBoardEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    const auto* rules = dynamic_cast<const ILeaderboardData*>(&data);
    if (!rules) return;
    durationLeague = rules->DurationLeague();
    maxPlayers = rules->MaxPlayers();
    levelOpen = rules->LevelOpen();
    goldForSecondPlace = rules->GoldForSecondPlace();
    minusStarForLose = rules->MinusStarForLose();
    levelStartShowingInterstitial = rules->LevelStartShowingInterstitial();
    starsToLose = rules->StarsToLose();
    minStarToWin = rules->MinStarForWin();
    maxStarToWin = rules->MaxStarForWin();
    minWinRate = rules->MinWinRate();
    maxWinRate = rules->MaxWinRate();
    leagues = rules->Leagues();
}

void LeaderBoardEntity::SetPlayer(GamePlayer& owner) {
    GameEntity::SetPlayer(owner);
    tickTimeProcessor = &CreateTickTimeProcessor(false);
    tickTimeProcessor->RegisterRunAction(
        LeagueTimeActionKey, [this](bool, int, bool, const ActionData&) { CompleteLeagueTime(); },
        [this](float progress, const ActionData&) {
            onTimeLeftLeague.Invoke(tickTimeProcessor->LeftTimeForAction(LeagueTimeActionKey, progress),
                                    progress);
        });
}

void LeaderBoardEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("leaderboard", true)->SetValue(leaderboardData);
    group.GetItem("league", true)->SetValue(league);
    group.GetItem("complete", true)->SetValue(complete);
    group.GetItem("complete_last", true)->SetValue(isCompleteLast);
    group.GetItem("place_player", true)->SetValue(placePlayer);
    group.GetItem("count_win", true)->SetValue(countWins);
    group.GetItem("install", true)->SetValue(isInstall);
}

void LeaderBoardEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    leaderboardData = group.GetItem("leaderboard", true)->GetListObject<LeaderboardDataItem>();
    league = group.GetItem("league", true)->GetEnum<League>();
    complete = group.GetItem("complete", true)->GetBool();
    isCompleteLast = group.GetItem("complete_last", true)->GetBool();
    placePlayer = group.GetItem("place_player", true)->GetInt();
    countWins = group.GetItem("count_win", true)->GetInt();
    isInstall = group.GetItem("install", true)->GetBool();
}

void LeaderBoardEntity::FirstInitSave() {
    GameEntity::FirstInitSave();
    if (isInstall) return;
    GenerateNameFromNicks();
    isInstall = true;
}

void LeaderBoardEntity::TickFrame(std::uint64_t passedTime) {
    tickTimeProcessor->TickFrame(passedTime);
}

void LeaderBoardEntity::GenerateNameFromNicks() {
    const std::vector<std::string> names = TextResource::Lines(DefaultPlayerNameResource);
    if (names.empty()) return;
    player->SetName(
        names[static_cast<std::size_t>(SRandom::Range(0, static_cast<std::int32_t>(names.size())))]);
}

void LeaderBoardEntity::TryStartLeagueFirst() {
    if (league != League::none) return;
    StartLeague(false);
    UpLeague();
    GenerateLeaderboard();
}

void LeaderBoardEntity::StartLeague(bool) {
    countWins = 0;
    complete = false;
    tickTimeProcessor->RunAfterTime(static_cast<float>(durationLeague), LeagueTimeActionKey);
}

void LeaderBoardEntity::UpLeague() {
    if (league >= League::Diamond) {
        league = League::Diamond;
        isCompleteLast = true;
        return;
    }
    league = static_cast<League>(static_cast<int>(league) + 1);
}

void LeaderBoardEntity::GenerateLeaderboard() {
    const LeagueData* rules = GetLeagueData();
    if (!rules) {
        log::Error("No league rules for league {}; the table stays as it is", static_cast<int>(league));
        return;
    }
    if (rules->maxStars == -1) return;
    const std::vector<std::string> nicks = TextResource::Lines(NicksResource);
    leaderboardData.clear();

    LeaderboardDataItem playerRow(player->NamePlayer(), countWins, PlayerStars(), player->IDIcon());
    playerRow.Place = 1;
    leaderboardData.push_back(playerRow);
    placePlayer = 1;

    const int maxGames =
        LeagueMath::MaxGames(rules->maxStars, minStarToWin, maxStarToWin, maxWinRate, starsToLose);
    const int minRate = static_cast<int>(minWinRate * 100.0f);
    const int maxRate = static_cast<int>(maxWinRate * 100.0f);
    for (int i = 1; i < maxPlayers; ++i) {
        const int games = SRandom::Range(0, maxGames);
        const int ratePercent = SRandom::Range(minRate, maxRate);
        const int starsPerWin = SRandom::Range(minStarToWin, maxStarToWin);
        const int wins = LeagueMath::Wins(games, ratePercent);
        const int stars = LeagueMath::CapStars(LeagueMath::Stars(games, wins, starsPerWin, starsToLose),
                                               rules->maxStars, SRandom::Value());
        std::string nick;
        if (!nicks.empty())
            nick =
                nicks[static_cast<std::size_t>(SRandom::Range(0, static_cast<std::int32_t>(nicks.size())))];
        const int icon = LeagueMath::Icon(SRandom::Value());
        leaderboardData.emplace_back(nick, wins, stars, icon);
    }
    UpdatePlacePlayer();
}

void LeaderBoardEntity::UpdatePlacePlayer() {
    if (leaderboardData.empty()) return;
    const LeaderboardDataItem playerRow = GetPlayerData();
    placePlayer = LeagueMath::Rank(leaderboardData, playerRow.Place);
}

LeaderboardDataItem LeaderBoardEntity::GetPlayerData() {
    LeaderboardDataItem fresh(player->NamePlayer(), countWins, PlayerStars(), player->IDIcon());
    if (placePlayer < 1 || placePlayer > static_cast<int>(leaderboardData.size())) return fresh;
    LeaderboardDataItem& row = leaderboardData[static_cast<std::size_t>(placePlayer - 1)];
    row.Stars = fresh.Stars;
    row.IdIcon = fresh.IdIcon;
    row.Name = fresh.Name;
    row.CountWin = fresh.CountWin;
    return row;
}

const LeagueData* LeaderBoardEntity::GetLeagueData() const {
    for (const LeagueData& data : leagues) {
        if (data.league == league) return &data;
    }
    return nullptr;
}

void LeaderBoardEntity::AddGoldForFirstPlace(int factor) {
    player->Add(mpz_class(factor) * GoldForFirstPlace(), CurrencyTypeReserved::GoldReserved, -1);
}

void LeaderBoardEntity::AddGoldForSecondPlace(int factor) {
    player->Add(mpz_class(factor) * goldForSecondPlace, CurrencyTypeReserved::GoldReserved, -1);
}

int LeaderBoardEntity::GoldForFirstPlace() const {
    const LeagueData* rules = GetLeagueData();
    return rules ? rules->reward : 0;
}

float LeaderBoardEntity::ProgressToNextLeague() const {
    const LeagueData* rules = GetLeagueData();
    if (!rules) return 0;
    return static_cast<float>(PlayerStars()) / static_cast<float>(rules->maxStars);
}

std::int64_t LeaderBoardEntity::LeftTimeOfLeague() const {
    const DelayRun& run = tickTimeProcessor->FindAction(LeagueTimeActionKey);
    if (!run.IsRun) return 0;
    return static_cast<std::int64_t>(run.Save.TimeLeft / 1000.0f);
}

int LeaderBoardEntity::PlayerStars() const {
    const mpz_class stars = player->GetValue(CurrencyTypeReserved::StarReserved, -1);
    if (stars > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (stars < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(stars.get_si());
}

void LeaderBoardEntity::CompleteLeagueTime() {
    complete = true;
    onCompleteLeague.Invoke();
}

}  // namespace tt
