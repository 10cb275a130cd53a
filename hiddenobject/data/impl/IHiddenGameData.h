#pragma once
#include <vector>

#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"
#include "gamecore/model/progression/impl/IMainPlayData.h"
#include "hiddenobject/data/LevelJson.h"
#include "hiddenobject/data/WorldData.h"

namespace tt {

// The level flow's data: the progression values, the time and price offers of a level, the
// worlds and the test level.
class IHiddenGameData : public virtual IMainPlayData,
                        public virtual IGameEntityData,
                        public virtual IBaseJsonValueInterface {
public:
    virtual int StartBonusTime() const = 0;
    virtual int AddTimeForAds() const = 0;
    virtual int AddTimeForMoney() const = 0;
    virtual int PriceAddTimeForMoney() const = 0;
    virtual int PriceClearSlots() const = 0;
    virtual const std::vector<WorldData>& Worlds() const = 0;
    virtual const LevelJson& TestLevel() const = 0;
};

}  // namespace tt
