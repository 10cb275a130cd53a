#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/ILeaderboardData.h"

namespace tt {

// Packaged league rules (assets/data/leaderboard.json).
class LeaderboardData final : public DefaultEntityData, public ILeaderboardData {
public:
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
    std::int32_t countShowingPlaces = 0;  // carried for the designers; the game does not read it

    std::int32_t Id() const override { return idEntity; }
    std::string NameEntity() const override { return nameEntity; }
    bool IsDisableAccept() const override { return isDisableAccept; }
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

template <typename V>
void VisitFields(V& v, LeaderboardData& r) {
    v("idEntity", r.idEntity);
    v("nameEntity", r.nameEntity);
    v("durationLeague", r.durationLeague);
    v("maxPlayers", r.maxPlayers);
    v("levelOpen", r.levelOpen);
    v("goldForSecondPlace", r.goldForSecondPlace);
    v("minusStarForLose", r.minusStarForLose);
    v("levelStartShowingInterstitial", r.levelStartShowingInterstitial);
    v("starsToLose", r.starsToLose);
    v("minStarForWin", r.minStarForWin);
    v("maxStarForWin", r.maxStarForWin);
    v("minWinRate", r.minWinRate);
    v("maxWinRate", r.maxWinRate);
    v("leagues", r.leagues);
    v("countShowingPlaces", r.countShowingPlaces);
    v("isDisableAccept", r.isDisableAccept);
}

}  // namespace tt
