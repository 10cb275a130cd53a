#pragma once
// Fills a new player: its save worker ("pl"), then the currency controller, the analytics
// back-ends and the entities, in the order that fixes the player file's group order.
#include <string>

#include "gamecore/data/EnumID.h"
#include "gamecore/model/impl/IDefaultPlayerStateGenerator.h"
#include "gamecore/saves/SaveWorkerFactory.h"

namespace tt {

class MainData;

class PlayerDefaultGenerator final : public IDefaultPlayerStateGenerator {
public:
    static constexpr const char* PlayerPrefix = "pl";

    PlayerDefaultGenerator(const MainData& data, const SaveWorkerFactory& saveWorkers)
        : data_(data), saveWorkers_(saveWorkers) {}

    void Generate(GamePlayer& player) override;

    // The name of an ad placement for analytics: the PlaceAds member, or its number.
    static std::string PlaceAdsName(EnumID place);

private:
    // The currency controller with the starting balances, added on every start.
    void AddedTestCurrency(GamePlayer& player);

    const MainData& data_;
    const SaveWorkerFactory& saveWorkers_;
};

}  // namespace tt
