#pragma once
#include <vector>

#include "gamecore/data/RecordFields.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"
#include "gamecore/model/progression/impl/IMainPlayData.h"
#include "hiddenobject/data/LevelJson.h"
#include "hiddenobject/data/WorldData.h"

// The level flow's own fields after the progression values (see gamecore/data/RecordFields.h).
#define TT_HIDDEN_GAME_FIELDS(FIELD, KEPT)                         \
    KEPT(id, Id, Copied)                                           \
    KEPT(nameEntity, NameEntity, Copied)                           \
    FIELD(int, startBonusTime, StartBonusTime, Config)             \
    FIELD(int, addTimeForAds, AddTimeForAds, Config)               \
    FIELD(int, addTimeForMoney, AddTimeForMoney, Config)           \
    FIELD(int, priceAddTimeForMoney, PriceAddTimeForMoney, Config) \
    FIELD(int, priceClearSlots, PriceClearSlots, Config)           \
    FIELD(const LevelJson&, testLevel, TestLevel, Separate)        \
    FIELD(const std::vector<WorldData>&, worlds, Worlds, Separate) \
    KEPT(isDisableAccept, IsDisableAccept, Config)

namespace tt {

// The level flow's data: the progression values, the time and price offers of a level, the
// worlds and the test level.
class IHiddenGameData : public virtual IMainPlayData,
                        public virtual IGameEntityData,
                        public virtual IBaseJsonValueInterface {
public:
    TT_HIDDEN_GAME_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
