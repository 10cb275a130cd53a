#include "gamecore/data/remote/OurGameDataJson.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<OurGameDataJson>& OurGameDataJson::Fields() {
    using namespace config_fields;
    using T = OurGameDataJson;
    using I = IOurGameData;
    static const RemoteFields<T> fields{
        Config<T>("mainDescription", &T::mainDescription, &I::MainDescription),
        Config<T>("mainGameImageUrl", &T::mainGameImageUrl, &I::MainGameImageUrl),
        Config<T>("mainItem", &T::mainItem, &I::MainItem),
        Config<T>("links", &T::links, &I::Links),
        Config<T>("isDisableAccept", &T::isDisableAccept, &I::IsDisableAccept),
    };
    return fields;
}

}  // namespace tt
