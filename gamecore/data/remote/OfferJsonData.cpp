#include "gamecore/data/remote/OfferJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<OfferJsonData>& OfferJsonData::Fields() {
    using namespace config_fields;
    using T = OfferJsonData;
    using I = IOfferData;
    static const RemoteFields<T> fields{
        Copied<T>("id", &T::id, &I::Id),
        Config<T>("nameEntity", &T::nameEntity, &I::NameEntity),
        Config<T>("offerDuration", &T::offerDuration, &I::OfferDuration),
        Config<T>("rewardValue", &T::rewardValue, &I::RewardValue),
        Config<T>("startDate", &T::startDate, &I::StartDate),
        Copied<T>("openScreen", &T::openScreen, &I::OpenScreen),
        Copied<T>("typeOffer", &T::typeOffer, &I::TypeOffer),
        Config<T>("offerProduct", &T::offerProduct, &I::GetOfferProduct),
        Config<T>("linkOpen", &T::linkOpen, &I::LinkOpen),
        Config<T>("imageLink", &T::imageLink, &I::ImageLink),
        Config<T>("description", &T::description, &I::Description),
        Config<T>("description2", &T::description2, &I::Description2),
    };
    return fields;
}

}  // namespace tt
