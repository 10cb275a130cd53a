#pragma once
// The grant of one offer's product: the offer's coins, advertising off for good (every offer also
// removes ads) and the offer ended. It runs with the other grants, before the player's file is
// written and the store is told the purchase is done, so a purchase delivered again after a crash
// still grants it once.
#include <memory>
#include <string>
#include <vector>

#include "gamecore/util/purchasing/IPurchaseCompleteAction.h"

namespace tt {

class GamePlayer;
class OfferEntity;

class OfferPurchaseAction final : public IPurchaseCompleteAction {
public:
    OfferPurchaseAction(OfferEntity& sold, GamePlayer& buyer) : offer_(sold), player_(buyer) {}

    void Init(const std::vector<std::shared_ptr<PurchaseProduct>>& /*products*/) override {}
    void CompletePurchase() override;
    std::string GetProductId() const override;

private:
    OfferEntity& offer_;
    GamePlayer& player_;
};

}  // namespace tt
