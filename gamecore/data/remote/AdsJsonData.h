#pragma once
#include "gamecore/data/impl/IAdsEntityData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the ads record (group "ads").
class AdsJsonData final : public BaseJsonValue, public IAdsEntityData {
public:
    using Source = IAdsEntityData;
    static const RemoteFields<AdsJsonData>& Fields();

    std::int32_t id = 0;
    std::string nameEntity;
    std::int32_t reward = 0;
    std::int32_t rewardWaitTime = 0;

    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return nameEntity; }
    std::int32_t Reward() const override { return reward; }
    std::int32_t RewardWaitTime() const override { return rewardWaitTime; }
};

}  // namespace tt
