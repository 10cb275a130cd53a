#include "gamecore/data/remote/AdsJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<AdsJsonData>& AdsJsonData::Fields() {
    using namespace config_fields;
    using T = AdsJsonData;
    using I = IAdsEntityData;
    static const RemoteFields<T> fields{
        Copied<T>("id", &T::id, &I::Id),
        Copied<T>("nameEntity", &T::nameEntity, &I::NameEntity),
        Config<T>("reward", &T::reward, &I::Reward),
        Config<T>("rewardWaitTime", &T::rewardWaitTime, &I::RewardWaitTime),
        Config<T>("isDisableAccept", &T::isDisableAccept, &I::IsDisableAccept),
    };
    return fields;
}

}  // namespace tt
