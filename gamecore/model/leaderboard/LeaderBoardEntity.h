#pragma once
// The league: a table of opponents generated on the device when a period starts, the player's
// place in it, the current league and the period clock. The table moves only through the
// player's own league stars.
#include <cstdint>
#include <vector>

#include "engine/core/Event.h"
#include "gamecore/data/League.h"
#include "gamecore/data/LeagueData.h"
#include "gamecore/model/GameEntity.h"
#include "gamecore/model/TickTimeProcessor.h"
#include "gamecore/model/impl/ITick.h"
#include "gamecore/model/leaderboard/LeaderboardDataItem.h"

namespace tt {

class LeaderBoardEntity : public GameEntity, public ITick {
public:
    static constexpr std::uint8_t LeagueTimeActionKey = 0;
    static constexpr const char* NicksResource = "nicks";
    static constexpr const char* DefaultPlayerNameResource = "default_player_name";

    Event<std::int64_t, float> onTimeLeftLeague;  // whole seconds left, fraction of the period left
    Event<> onCompleteLeague;

    void InjectData(const IGameEntityData& data) override;
    void SetPlayer(GamePlayer& player) override;
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    // On the very first start the player gets a default name.
    void FirstInitSave() override;
    void TickFrame(std::uint64_t passedTime) override;

    void GenerateNameFromNicks();
    // The first period, when no league was entered yet.
    void TryStartLeagueFirst();
    void StartLeague(bool isClear);
    void UpLeague();
    bool IsMaxLeague() const { return league_ >= League::Diamond; }
    // A new table for the current league; a league without a table (maxStars -1) keeps the old one.
    void GenerateLeaderboard();
    void UpdatePlacePlayer();
    // The player's row, refreshed with the player's stars, icon, name and wins.
    LeaderboardDataItem GetPlayerData();
    void AddWin() { countWins_ += 1; }
    // The rules of the current league, or none.
    const LeagueData* GetLeagueData() const;
    void AddGoldForFirstPlace(int factor);
    void AddGoldForSecondPlace(int factor);

    float ProgressToNextLeague() const;
    std::int64_t LeftTimeOfLeague() const;
    League GetLeague() const { return league_; }
    int LevelOpen() const { return levelOpen_; }
    int MinusStarForLose() const { return minusStarForLose_; }
    const std::vector<LeaderboardDataItem>& LeaderboardData() const { return leaderboardData_; }
    int PlacePlayer() const { return placePlayer_; }
    bool Complete() const { return complete_; }
    int LevelStartShowingInterstitial() const { return levelStartShowingInterstitial_; }
    bool IsCompleteLast() const { return isCompleteLast_; }
    int GoldForSecondPlace() const { return goldForSecondPlace_; }
    int GoldForFirstPlace() const;
    int CountWins() const { return countWins_; }
    int DurationLeague() const { return durationLeague_; }
    int MaxPlayers() const { return maxPlayers_; }

private:
    int PlayerStars() const;
    void CompleteLeagueTime();

    std::vector<LeaderboardDataItem> leaderboardData_;
    League league_ = League::none;
    std::vector<LeagueData> leagues_;
    int durationLeague_ = 0;
    int starsToLose_ = 0;
    int countWins_ = 0;
    int placePlayer_ = 0;
    int maxStarToWin_ = 0;
    int minStarToWin_ = 0;
    int maxPlayers_ = 0;
    float minWinRate_ = 0;
    float maxWinRate_ = 0;
    int levelOpen_ = 0;
    TickTimeProcessor* tickTimeProcessor_ = nullptr;
    int minusStarForLose_ = 0;
    bool complete_ = false;
    int goldForSecondPlace_ = 0;
    bool isCompleteLast_ = false;
    int levelStartShowingInterstitial_ = 0;
    bool isInstall_ = false;
};

}  // namespace tt
