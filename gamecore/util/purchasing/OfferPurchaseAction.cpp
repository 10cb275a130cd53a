#include "gamecore/util/purchasing/OfferPurchaseAction.h"

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/offer/OfferEntity.h"

namespace tt {

std::string OfferPurchaseAction::GetProductId() const {
    return offer.CurrentProduct().ProductId();
}

void OfferPurchaseAction::CompletePurchase() {
    if (offer.RewardValue() > 0) player.Add(offer.RewardValue(), CurrencyTypeReserved::GoldReserved, -1);
    if (AdsEntity* ads = player.FindOneEntity<AdsEntity>()) ads->DisableAds();
    offer.EndByPurchase();
    player.PassRestoreState();
}

}  // namespace tt
