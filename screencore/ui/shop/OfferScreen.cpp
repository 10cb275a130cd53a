/*
 * Fills a popup from one offer and takes the player through buying it. InitScreen finds the offer
 * and sets the texts, BuyOffer hands the purchase to PurchaseFlow, and Answer either gives the
 * input back or starts the coin flight that ends in Close. Three flags carry the state: a purchase
 * awaiting its answer, input held by this popup, and closing already begun.
 */
#include "screencore/ui/shop/OfferScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/offer/OfferEntity.h"
#include "gamecore/screensystem/EnumIdField.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/util/FormatDigits.h"
#include "gamecore/util/purchasing/ShopUtil.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/ui/shop/CoinFlight.h"
#include "screencore/ui/shop/PurchaseFlow.h"

namespace tt {

void OfferScreen::Describe(FieldTable<OfferScreen>& t) {
    t.Field("flyCrystal", &OfferScreen::flyCrystal);
    t.Field("toFlyCrystal", &OfferScreen::toFlyCrystal);
    t.Field("iconOffer", &OfferScreen::iconOffer);
    t.Field("priceText", &OfferScreen::priceText);
    t.Field("nameOfferText", &OfferScreen::nameOfferText);
    t.Field("oldPriceText", &OfferScreen::oldPriceText);
    t.Field("discountValueText", &OfferScreen::discountValueText);
    t.Field("timeLeftText", &OfferScreen::timeLeftText);
    t.Field("descriptionText", &OfferScreen::descriptionText);
    t.Field("rewardText", &OfferScreen::rewardText);
    t.Field("offerTypeUse", &OfferScreen::offerTypeUse);
    t.Field("buyButton", &OfferScreen::buyButton);
    t.Field("closeButton", &OfferScreen::closeButton);
}

void OfferScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                            AudioManager* audioManager, ShopUtil* shop,
                            TutorialController* tutorialController) {
    MenuScreen::Construct(root, data, player, audioManager);
    shopUtil_ = shop;
    tutorial_ = tutorialController;
}

// Rounding matters because a float sale can sit just under its decimal value: 0.29f times 100 is
// slightly below 29, which truncation would turn into 28.
long OfferScreen::DiscountPercent(float sale) {
    // nearbyint rounds halves to even in the default rounding mode.
    return static_cast<long>(std::nearbyint(static_cast<double>(sale) * 100.0));
}

void OfferScreen::InitScreen() {
    MenuScreen::InitScreen();
    // Both buttons are connected before the offer lookup, which can return early: a popup without
    // an offer can still be closed, and BuyOffer ignores the press.
    if (buyButton) Connections().Add(buyButton->onClick.Subscribe([this] { BuyOffer(); }));
    if (closeButton) Connections().Add(closeButton->onClick.Subscribe([this] { Close(); }));
    // The icon stays hidden here; it serves only as the starting point handed to the coin flight.
    if (flyCrystal) flyCrystal->GetGameObject().SetActive(false);
    offer_ = player_ ? OfferEntity::LastOfType(*player_, offerTypeUse) : nullptr;
    if (!offer_) {
        log::Error("Offer screen: the player has no offer of kind {}", offerTypeUse.value);
        return;
    }
    const LocaleData& texts = LocaleData::Instance();
    if (nameOfferText) nameOfferText->SetText(texts.GetLocaleString(offer_->Description()));
    for (Text* text : descriptionText)
        if (text) text->SetText(texts.GetLocaleString(offer_->Description2()));
    if (rewardText) rewardText->SetText(FormatDigits::Format(offer_->RewardValue(), true, 5));
    Connections().Add(offer_->onTimeLeft.Subscribe([this](std::int64_t left) {
        if (timeLeftText) timeLeftText->SetValues({CoreUtil::Instance().FormatTime(left)});
    }));
    Connections().Add(offer_->onCompleteOffer.Subscribe([this] {
        // Closing during a purchase would destroy the popup before the store's answer reaches it.
        if (!isStartBuy_) Close();
    }));
    // The popup works on its own product_ member. The store's data has to be put in before the
    // price texts below are read from it.
    product_ = offer_->CurrentProduct();
    if (shopUtil_) product_.InitRealProduct(*shopUtil_);
    if (priceText) priceText->SetText(product_.LocalizedPrice());
    const float sale = product_.Sale();
    if (oldPriceText) {
        // Without the store's price both would read the same default text: the full price goes.
        const bool known = product_.GetPriceDescribe().has_value() && sale > 0.0f && sale < 1.0f;
        oldPriceText->GetGameObject().SetActive(known);
        // The factor undoes the sale: 0.2 gives 1 / (1 - 0.2) = 1.25, so a sale price of 4.00
        // becomes 5.00. The range check above keeps a sale of 1 from dividing by zero.
        if (known) oldPriceText->SetText(product_.GetLocalizedPriceDiscount(1.0f / (1.0f - sale)));
    }
    if (discountValueText) discountValueText->SetValues({std::to_string(DiscountPercent(sale))});
}

void OfferScreen::BuyOffer() {
    if (!offer_ || isStartBuy_) return;
    // Set before the flow starts, so a second press does nothing until Answer clears it.
    isStartBuy_ = true;
    // Records that this popup holds the input block, which tells OnDestroy whether there is one to
    // release.
    isBlocking_ = true;
    if (tutorial_) tutorial_->BlockInput(true);
    PurchaseFlow::Run(
        *this, [this](EndBuying answer) { offer_->BuyOffer(std::move(answer)); }, true,
        [this](EndBuyType result) { Answer(result); });
}

void OfferScreen::Answer(EndBuyType result) {
    // From here on the end of the offer may close the popup again, even while coins fly.
    isStartBuy_ = false;
    if (result != EndBuyType::Complete) {
        // After a failed purchase the popup stays open with input restored, so the player can try
        // again or leave.
        isBlocking_ = false;
        if (tutorial_) tutorial_->BlockInput(false);
        return;
    }
    // The coins are already in the balance (granted with the purchase): they only fly.
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::CollectMoney, 0);
    RectTransform* target = toFlyCrystal ? toFlyCrystal : CoinFlight::FindFlyTarget();
    // Input stays blocked until the coins land. If there is nothing to fly, the callback runs at
    // once and the popup closes straight away. The callback is guarded because the popup may go
    // before the flight ends.
    CoinFlight::Fly(flyCrystal, target, Connections().Guard([this] {
        isBlocking_ = false;
        if (tutorial_) tutorial_->BlockInput(false);
        Close();
    }));
}

void OfferScreen::Close() {
    // The close button, the end of the offer and the landed coins can all lead here; only the
    // first one closes the menu.
    if (isClosing_) return;
    isClosing_ = true;
    CloseMenu();
}

void OfferScreen::OnDestroy() {
    // A flight cut short still gives the input back.
    if (isBlocking_ && tutorial_) tutorial_->BlockInput(false);
    MenuScreen::OnDestroy();
}

}  // namespace tt
