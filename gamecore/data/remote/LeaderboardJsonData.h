#pragma once
#include "gamecore/data/impl/ILeaderboardData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the league rules (group "leaderboard").
class LeaderboardJsonData final : public BaseJsonValue, public ILeaderboardData {
public:
    using Source = ILeaderboardData;
    static const RemoteFields<LeaderboardJsonData>& Fields();

    std::int32_t id = 0;
    std::string nameEntity;
    std::int32_t durationLeague = 0;
    std::int32_t maxPlayers = 0;
    std::int32_t levelOpen = 0;
    std::int32_t goldForSecondPlace = 0;
    std::int32_t minusStarForLose = 0;
    std::int32_t levelStartShowingInterstitial = 0;
    std::int32_t starsToLose = 0;
    std::int32_t minStarForWin = 0;
    std::int32_t maxStarForWin = 0;
    float minWinRate = 0.0f;
    float maxWinRate = 0.0f;
    std::vector<LeagueData> leagues;

    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return nameEntity; }
    std::int32_t DurationLeague() const override { return durationLeague; }
    std::int32_t MaxPlayers() const override { return maxPlayers; }
    std::int32_t LevelOpen() const override { return levelOpen; }
    std::int32_t GoldForSecondPlace() const override { return goldForSecondPlace; }
    std::int32_t MinusStarForLose() const override { return minusStarForLose; }
    std::int32_t LevelStartShowingInterstitial() const override { return levelStartShowingInterstitial; }
    std::int32_t StarsToLose() const override { return starsToLose; }
    std::int32_t MinStarForWin() const override { return minStarForWin; }
    std::int32_t MaxStarForWin() const override { return maxStarForWin; }
    float MinWinRate() const override { return minWinRate; }
    float MaxWinRate() const override { return maxWinRate; }
    const std::vector<LeagueData>& Leagues() const override { return leagues; }
};

}  // namespace tt
