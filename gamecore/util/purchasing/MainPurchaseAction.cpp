/*
 * Grants a pack kind by scanning the registered products for PackReal entries of that kind; other
 * product types fail the cast and are passed over. Init must supply the products first, since with
 * none registered the product id is empty and no coins are added.
 */
#include "gamecore/util/purchasing/MainPurchaseAction.h"

#include "engine/core/Log.h"
#include "gamecore/data/PackReal.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"

namespace tt {

std::string MainPurchaseAction::GetProductId() const {
    for (const auto& product : products_) {
        const auto* pack = dynamic_cast<const PackReal*>(product.get());
        if (pack && pack->PackType() == packType_) return pack->ProductId();
    }
    return {};
}

void MainPurchaseAction::CompletePurchase() {
    // Without Construct there is no player to credit, so nothing is granted.
    if (!player_) return;
    for (const auto& product : products_) {
        const auto* pack = dynamic_cast<const PackReal*>(product.get());
        if (!pack || pack->PackType() != packType_) continue;
        player_->Add(pack->ValueReward(), CurrencyTypeReserved::GoldReserved, -1);
    }
    if (packType_ == NoAds) {
        if (AdsEntity* ads = player_->FindOneEntity<AdsEntity>()) ads->DisableAds();
    }
    player_->PassRestoreState();
}

}  // namespace tt
