#pragma once
#include <cstdint>

#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"

namespace tt {

// Rewarded-ad settings read by the ads entity.
class IAdsEntityData : public virtual IGameEntityData, public virtual IBaseJsonValueInterface {
public:
    virtual std::int32_t Reward() const = 0;          // coins per rewarded view
    virtual std::int32_t RewardWaitTime() const = 0;  // seconds between rewarded views
};

}  // namespace tt
