#pragma once
// The game's grant for one pack kind: the coins of every registered pack of that kind, advertising
// off for good for the no-ads pack, and no replay of the time spent in the store's dialog.
#include <memory>
#include <string>
#include <vector>

#include "gamecore/data/EnumID.h"
#include "gamecore/util/purchasing/IPurchaseCompleteAction.h"

namespace tt {

class GamePlayer;

class MainPurchaseAction final : public IPurchaseCompleteAction {
public:
    static constexpr EnumID NoAds{101};

    // Made through the container with the pack kind as its extra argument.
    void Construct(EnumID kind, GamePlayer& gamePlayer) {
        packType_ = kind;
        player_ = &gamePlayer;
    }

    void Init(const std::vector<std::shared_ptr<PurchaseProduct>>& registered) override {
        products_ = registered;
    }
    void CompletePurchase() override;
    // The first registered product of this pack kind; a discounted pack of the same kind is bought
    // through it.
    std::string GetProductId() const override;
    EnumID PackType() const { return packType_; }

private:
    std::vector<std::shared_ptr<PurchaseProduct>> products_;
    EnumID packType_;
    GamePlayer* player_ = nullptr;
};

}  // namespace tt
