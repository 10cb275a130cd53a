/*
 * Offers the three ways on when the time is up and binds each button to one of them. Both ways of
 * buying time close the popup and then start the timer with the seconds from the level entity;
 * giving up hands over to the game-over popup.
 */
#include "hiddenobject/ui/screens/TimeLeftScreen.h"

#include <string>

#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/ui/PriceTag.h"
#include "gamecore/util/FormatDigits.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/model/enums/PlaceAds.h"

namespace tt {

void TimeLeftScreen::Describe(FieldTable<TimeLeftScreen>& t) {
    t.Field("timeAddText", &TimeLeftScreen::timeAddText);
    t.Field("timeAddAdsText", &TimeLeftScreen::timeAddAdsText);
    t.Field("priceAddTime", &TimeLeftScreen::priceAddTime);
    t.Field("addTimeButton", &TimeLeftScreen::addTimeButton);
    t.Field("adsButton", &TimeLeftScreen::adsButton);
    t.Field("giveUpButton", &TimeLeftScreen::giveUpButton);
}

void TimeLeftScreen::InitScreen() {
    LevelPopupScreen::InitScreen();
    if (timeAddText) timeAddText->SetValues({std::to_string(Flow().AddTimeForMoney())});
    if (timeAddAdsText) timeAddAdsText->SetValues({std::to_string(Flow().AddTimeForAds())});
    PriceTag::Show(priceAddTime, mpz_class(Flow().PriceAddTimeForMoney()));
    BindChoice(addTimeButton, [this] { AddTimeForMoney(); });
    BindChoice(adsButton, [this] { AddTimeForAds(); });
    BindChoice(giveUpButton, [this] { ToGameOver(); });
}

void TimeLeftScreen::AddTimeForMoney() {
    if (!TrySpendCoins(Flow().PriceAddTimeForMoney())) {
        // Nothing was paid and the popup stays open, so the buttons must work again for another
        // choice.
        ReleaseChoice();
        return;
    }
    CloseMenu();
    Flow().RunTimer(static_cast<float>(Flow().AddTimeForMoney()));
}

void TimeLeftScreen::AddTimeForAds() {
    // The advertisement answers later through one of two callbacks: the first closes the popup and
    // grants the seconds, the second only frees the buttons.
    ads_->ShowRewardWithPlace(Connections().Guard([this] {
        CloseMenu();
        Flow().RunTimer(static_cast<float>(Flow().AddTimeForAds()));
    }),
                              EnumID::Parse(PlaceAds::TimeAdd),
                              Connections().Guard([this] { ReleaseChoice(); }));
}

void TimeLeftScreen::ToGameOver() {
    // Copied to a local because the callback runs after the close and must not reach through this.
    HiddenGameEntity* flow = flow_;
    CloseThen([flow] { ShowGameOver(*flow); });
}

}  // namespace tt
