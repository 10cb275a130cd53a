#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/IAdsEntityData.h"

namespace tt {

// Packaged ads record (assets/data/ads.json).
class AdsData final : public DefaultEntityData, public IAdsEntityData {
public:
    std::int32_t reward = 0;
    std::int32_t rewardWaitTime = 0;

    std::int32_t Id() const override { return idEntity; }
    std::string NameEntity() const override { return nameEntity; }
    bool IsDisableAccept() const override { return isDisableAccept; }
    std::int32_t Reward() const override { return reward; }
    std::int32_t RewardWaitTime() const override { return rewardWaitTime; }
};

template <typename V>
void VisitFields(V& v, AdsData& r) {
    v("idEntity", r.idEntity);
    v("nameEntity", r.nameEntity);
    v("reward", r.reward);
    v("rewardWaitTime", r.rewardWaitTime);
    v("isDisableAccept", r.isDisableAccept);
}

}  // namespace tt
