#pragma once
#include <vector>

#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"
#include "hiddenobject/data/impl/IHiddenGameData.h"

namespace tt {

// Remote twin of the level flow's data (group "hidden"): the balancing numbers are remote, the
// worlds, the test level and the rest are copied from the packaged data.
class HiddenGameJsonData final : public BaseJsonValue, public IHiddenGameData {
public:
    using Source = IHiddenGameData;
    static const RemoteFields<HiddenGameJsonData>& Fields();

    int id = 0;
    std::string nameEntity;
    int maxCountHeart = 0;
    int timeShowHint = 0;
    int levelShowReview = 0;
    int addHeartForAds = 0;
    int maxWinStreak = 0;
    int timeRestoreHeart = 0;
    int priceUpdateHearts = 0;
    int countBuyMoves = 0;
    int priceBuyMoves = 0;
    int indexLevelStartRepeat = 0;
    int startBonusTime = 0;
    int addTimeForAds = 0;
    int addTimeForMoney = 0;
    int priceAddTimeForMoney = 0;
    int priceClearSlots = 0;
    LevelJson testLevel;
    std::vector<WorldData> worlds;
    int timeInfinityHearts = 0;

    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return nameEntity; }
    int MaxCountHeart() const override { return maxCountHeart; }
    int LevelShowReview() const override { return levelShowReview; }
    int AddHeartForAds() const override { return addHeartForAds; }
    int TimeShowHint() const override { return timeShowHint; }
    int TimeInfinityHearts() const override { return timeInfinityHearts; }
    int MaxWinStreak() const override { return maxWinStreak; }
    int CountBuyMoves() const override { return countBuyMoves; }
    int PriceBuyMoves() const override { return priceBuyMoves; }
    int TimeRestoreHeart() const override { return timeRestoreHeart; }
    int PriceUpdateHearts() const override { return priceUpdateHearts; }
    int IndexLevelStartRepeat() const override { return indexLevelStartRepeat; }
    int StartBonusTime() const override { return startBonusTime; }
    int AddTimeForAds() const override { return addTimeForAds; }
    int AddTimeForMoney() const override { return addTimeForMoney; }
    int PriceAddTimeForMoney() const override { return priceAddTimeForMoney; }
    int PriceClearSlots() const override { return priceClearSlots; }
    const std::vector<WorldData>& Worlds() const override { return worlds; }
    const LevelJson& TestLevel() const override { return testLevel; }
};

}  // namespace tt
