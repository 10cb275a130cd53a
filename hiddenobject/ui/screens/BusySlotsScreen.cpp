/*
 * Offers the three ways out of a full slot row and leaves button handling, payment and closing to
 * LevelPopupScreen. InitScreen binds each button through BindChoice, so one click locks out the
 * others until ReleaseChoice. The follow-up work runs as a callback of CloseThen, and those
 * callbacks capture the model pointers instead of the popup.
 */
#include "hiddenobject/ui/screens/BusySlotsScreen.h"

#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/ui/PriceTag.h"
#include "gamecore/util/FormatDigits.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void BusySlotsScreen::Describe(FieldTable<BusySlotsScreen>& t) {
    t.Field("priceClearSlotsText", &BusySlotsScreen::priceClearSlotsText);
    t.Field("clearButton", &BusySlotsScreen::clearButton);
    t.Field("restartButton", &BusySlotsScreen::restartButton);
    t.Field("giveUpButton", &BusySlotsScreen::giveUpButton);
}

void BusySlotsScreen::InitScreen() {
    LevelPopupScreen::InitScreen();
    if (audioManager_) audioManager_->TransitionToSnapshot(0, 0.3f);
    PriceTag::Show(priceClearSlotsText, mpz_class(Flow().PriceClearSlots()));
    BindChoice(clearButton, [this] { AddSlot(); });
    BindChoice(restartButton, [this] { Restart(); });
    BindChoice(giveUpButton, [this] { ToGameOver(); });
}

void BusySlotsScreen::AddSlot() {
    // A failed payment leaves this popup open, and BindChoice has already marked a choice as made.
    // Without the release the three buttons would ignore further clicks.
    if (!TrySpendCoins(Flow().PriceClearSlots())) {
        ReleaseChoice();
        return;
    }
    HiddenGameEntity* flow = flow_;
    CloseThen([flow] {
        flow->ClearSlots();
        flow->RestoreTimerForever();
    });
}

void BusySlotsScreen::Restart() {
    HiddenGameEntity* flow = flow_;
    AdsEntity* ads = ads_;
    CloseThen([flow, ads] {
        // No heart is taken on this path: the confirmation opened here does that in
        // GameOverScreen::Restart.
        if (flow->CountHearts() > 0) {
            ScreenHelper::ShowScreen(ScreenCoreIdentificator::Restart);
            return;
        }
        const int heartsBefore = flow->CountHearts();
        ScreenHelper::ShowScreen(ads->IsAvailableReward() ? ScreenCoreIdentificator::BuyHeartAds
                                                          : ScreenCoreIdentificator::BuyHeart,
                                 nullptr, [flow, heartsBefore](const std::any&) {
                                     // An unchanged count means the heart popup closed without a
                                     // gain, say 0 before and 0 after. If it went from 0 to 1, the
                                     // level restarts at the price of that heart.
                                     if (flow->CountHearts() == heartsBefore) {
                                         ScreenHelper::ShowScreen(ScreenCoreIdentificator::BusySlots);
                                         return;
                                     }
                                     flow->RestoreTimerForever();
                                     flow->RemoveHeart();
                                     flow->RestartLevel();
                                     flow->RunCurrentLevel();
                                 });
    });
}

void BusySlotsScreen::ToGameOver() {
    HiddenGameEntity* flow = flow_;
    CloseThen([flow] { ShowGameOver(*flow); });
}

}  // namespace tt
