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
    bool IsMaxLeague() const { return league >= League::Diamond; }
    // A new table for the current league; a league without a table (maxStars -1) keeps the old one.
    void GenerateLeaderboard();
    void UpdatePlacePlayer();
    // The player's row, refreshed with the player's stars, icon, name and wins.
    LeaderboardDataItem GetPlayerData();
    void AddWin() { countWins += 1; }
    // The rules of the current league, or none.
    const LeagueData* GetLeagueData() const;
    void AddGoldForFirstPlace(int factor);
    void AddGoldForSecondPlace(int factor);

    float ProgressToNextLeague() const;
    std::int64_t LeftTimeOfLeague() const;
    League GetLeague() const { return league; }
    int LevelOpen() const { return levelOpen; }
    int MinusStarForLose() const { return minusStarForLose; }
    const std::vector<LeaderboardDataItem>& LeaderboardData() const { return leaderboardData; }
    int PlacePlayer() const { return placePlayer; }
    bool Complete() const { return complete; }
    int LevelStartShowingInterstitial() const { return levelStartShowingInterstitial; }
    bool IsCompleteLast() const { return isCompleteLast; }
    int GoldForSecondPlace() const { return goldForSecondPlace; }
    int GoldForFirstPlace() const;
    int CountWins() const { return countWins; }
    int DurationLeague() const { return durationLeague; }
    int MaxPlayers() const { return maxPlayers; }

private:
    int PlayerStars() const;
    void CompleteLeagueTime();

    std::vector<LeaderboardDataItem> leaderboardData;
    League league = League::none;
    std::vector<LeagueData> leagues;
    int durationLeague = 0;
    int starsToLose = 0;
    int countWins = 0;
    int placePlayer = 0;
    int maxStarToWin = 0;
    int minStarToWin = 0;
    int maxPlayers = 0;
    float minWinRate = 0;
    float maxWinRate = 0;
    int levelOpen = 0;
    TickTimeProcessor* tickTimeProcessor = nullptr;
    int minusStarForLose = 0;
    bool complete = false;
    int goldForSecondPlace = 0;
    bool isCompleteLast = false;
    int levelStartShowingInterstitial = 0;
    bool isInstall = false;
};

}  // namespace tt
