#include "gamecore/data/remote/ShopJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<ShopJsonData>& ShopJsonData::Fields() {
    using namespace config_fields;
    using T = ShopJsonData;
    using I = IShopData;
    static const RemoteFields<T> fields{
        Config<T>("packsForReal", &T::packsForReal, &I::PacksForReal),
        Config<T>("packsDiscountForReal", &T::packsDiscountForReal, &I::PacksDiscountForReal),
        Config<T>("isDisableAccept", &T::isDisableAccept, &I::IsDisableAccept),
    };
    return fields;
}

}  // namespace tt
