#pragma once
#include <cstdint>

#include "gamecore/data/RecordFields.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"

// The ads record's fields (see gamecore/data/RecordFields.h).
#define TT_ADS_FIELDS(FIELD, KEPT)                                                            \
    KEPT(id, Id, Copied)                                                                      \
    KEPT(nameEntity, NameEntity, Copied)                                                      \
    FIELD(std::int32_t, reward, Reward, Config)                 /* coins per rewarded view */ \
    FIELD(std::int32_t, rewardWaitTime, RewardWaitTime, Config) /* seconds between views */   \
    KEPT(isDisableAccept, IsDisableAccept, Config)

namespace tt {

// Rewarded-ad settings read by the ads entity.
class IAdsEntityData : public virtual IGameEntityData, public virtual IBaseJsonValueInterface {
public:
    TT_ADS_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
