#pragma once
#include <cstdint>
#include <vector>

#include "gamecore/data/LeagueData.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"

namespace tt {

// League rules, read by the league entity and the screens around it.
class ILeaderboardData : public virtual IGameEntityData, public virtual IBaseJsonValueInterface {
public:
    virtual std::int32_t DurationLeague() const = 0;  // seconds of one league period
    virtual std::int32_t MaxPlayers() const = 0;
    virtual std::int32_t LevelOpen() const = 0;
    virtual std::int32_t GoldForSecondPlace() const = 0;
    virtual std::int32_t MinusStarForLose() const = 0;
    virtual std::int32_t LevelStartShowingInterstitial() const = 0;
    virtual std::int32_t StarsToLose() const = 0;
    virtual std::int32_t MinStarForWin() const = 0;
    virtual std::int32_t MaxStarForWin() const = 0;
    virtual float MinWinRate() const = 0;  // fractions 0..1
    virtual float MaxWinRate() const = 0;
    virtual const std::vector<LeagueData>& Leagues() const = 0;
};

}  // namespace tt
