#pragma once
// Packaged data of the level flow (assets/data/hidden_game.json and the level files it names).
#include <vector>

#include "gamecore/data/DefaultEntityData.h"
#include "hiddenobject/data/impl/IHiddenGameData.h"

namespace tt {

class HiddenGameData final : public DefaultEntityData, public IHiddenGameData {
public:
    int id = 0;  // the entity id (not idEntity)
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
    bool isDisableAccept1 = false;
    int startBonusTime = 0;
    int addTimeForAds = 0;
    int addTimeForMoney = 0;
    int priceAddTimeForMoney = 0;
    int timeInfinityHearts = 0;
    int priceClearSlots = 0;
    LevelJson testLevel;
    std::vector<WorldData> worlds;

    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return nameEntity; }
    bool IsDisableAccept() const override { return isDisableAccept1; }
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

    // Authoring only.
    void UpdateListWorlds(std::vector<WorldData> list) { worlds = std::move(list); }
};

// Every field but the worlds and the test level, which live in files of their own.
template <typename V>
void VisitFields(V& v, HiddenGameData& r) {
    v("id", r.id);
    v("nameEntity", r.nameEntity);
    v("maxCountHeart", r.maxCountHeart);
    v("timeShowHint", r.timeShowHint);
    v("levelShowReview", r.levelShowReview);
    v("addHeartForAds", r.addHeartForAds);
    v("maxWinStreak", r.maxWinStreak);
    v("timeRestoreHeart", r.timeRestoreHeart);
    v("priceUpdateHearts", r.priceUpdateHearts);
    v("countBuyMoves", r.countBuyMoves);
    v("priceBuyMoves", r.priceBuyMoves);
    v("indexLevelStartRepeat", r.indexLevelStartRepeat);
    v("isDisableAccept", r.isDisableAccept1);
    v("startBonusTime", r.startBonusTime);
    v("addTimeForAds", r.addTimeForAds);
    v("addTimeForMoney", r.addTimeForMoney);
    v("priceAddTimeForMoney", r.priceAddTimeForMoney);
    v("timeInfinityHearts", r.timeInfinityHearts);
    v("priceClearSlots", r.priceClearSlots);
}

}  // namespace tt
