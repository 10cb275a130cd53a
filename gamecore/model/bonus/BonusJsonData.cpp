#include "gamecore/model/bonus/BonusJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<BonusJsonData>& BonusJsonData::Fields() {
    using namespace config_fields;
    using T = BonusJsonData;
    using I = IBonusData;
    static const RemoteFields<T> fields{
        Copied<T>("id", &T::id, &I::Id),
        Copied<T>("nameEntity", &T::nameEntity, &I::NameEntity),
        Config<T>("bonuses", &T::bonuses, &I::Bonuses),
    };
    return fields;
}

}  // namespace tt
