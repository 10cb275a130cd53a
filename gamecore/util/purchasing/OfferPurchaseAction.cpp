/*
 * Grants an offer's purchase to the player and closes the offer, taking the product id from
 * whatever product the offer holds at the time of asking.
 */
#include "gamecore/util/purchasing/OfferPurchaseAction.h"

#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/offer/OfferEntity.h"

namespace tt {

std::string OfferPurchaseAction::GetProductId() const {
    return offer_.CurrentProduct().ProductId();
}

void OfferPurchaseAction::CompletePurchase() {
    // A reward of zero or less adds no coins; the steps below still run.
    if (offer_.RewardValue() > 0) player_.Add(offer_.RewardValue(), CurrencyTypeReserved::GoldReserved, -1);
    if (AdsEntity* ads = player_.FindOneEntity<AdsEntity>()) ads->DisableAds();
    offer_.EndByPurchase();
    player_.PassRestoreState();
}

}  // namespace tt
