#include "hiddenobject/data/remote/HiddenGameJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<HiddenGameJsonData>& HiddenGameJsonData::Fields() {
    using namespace config_fields;
    using T = HiddenGameJsonData;
    using I = IHiddenGameData;
    static const RemoteFields<T> fields{
        Copied<T>("id", &T::id, &I::Id),
        Copied<T>("nameEntity", &T::nameEntity, &I::NameEntity),
        Config<T>("maxCountHeart", &T::maxCountHeart, &I::MaxCountHeart),
        Copied<T>("timeShowHint", &T::timeShowHint, &I::TimeShowHint),
        Config<T>("levelShowReview", &T::levelShowReview, &I::LevelShowReview),
        Config<T>("addHeartForAds", &T::addHeartForAds, &I::AddHeartForAds),
        Copied<T>("maxWinStreak", &T::maxWinStreak, &I::MaxWinStreak),
        Config<T>("timeRestoreHeart", &T::timeRestoreHeart, &I::TimeRestoreHeart),
        Config<T>("priceUpdateHearts", &T::priceUpdateHearts, &I::PriceUpdateHearts),
        Copied<T>("countBuyMoves", &T::countBuyMoves, &I::CountBuyMoves),
        Copied<T>("priceBuyMoves", &T::priceBuyMoves, &I::PriceBuyMoves),
        Config<T>("indexLevelStartRepeat", &T::indexLevelStartRepeat, &I::IndexLevelStartRepeat),
        Config<T>("startBonusTime", &T::startBonusTime, &I::StartBonusTime),
        Config<T>("addTimeForAds", &T::addTimeForAds, &I::AddTimeForAds),
        Config<T>("addTimeForMoney", &T::addTimeForMoney, &I::AddTimeForMoney),
        Config<T>("priceAddTimeForMoney", &T::priceAddTimeForMoney, &I::PriceAddTimeForMoney),
        Config<T>("priceClearSlots", &T::priceClearSlots, &I::PriceClearSlots),
        Copied<T>("testLevel", &T::testLevel, &I::TestLevel),
        Copied<T>("worlds", &T::worlds, &I::Worlds),
        Config<T>("timeInfinityHearts", &T::timeInfinityHearts, &I::TimeInfinityHearts),
        Config<T>("isDisableAccept", &T::isDisableAccept, &I::IsDisableAccept),
    };
    return fields;
}

}  // namespace tt
