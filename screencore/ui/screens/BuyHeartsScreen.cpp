/*
 * Sells a heart refill for coins or gives hearts for a rewarded video. InitScreen looks up the
 * progress and ads entities once, and the button handlers reuse those pointers. closing_ is shared
 * by all ways out, so a purchase, a finished video and the close button cannot each start a close.
 * Work that may finish after the popup has gone captures the player or progress pointer instead of
 * the screen.
 */
#include "screencore/ui/screens/BuyHeartsScreen.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/ui/PriceTag.h"
#include "gamecore/util/FormatDigits.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/ScreenAvailability.h"
#include "screencore/ui/screensparam/NotEnoughMoneyParam.h"

namespace tt {

void BuyHeartsScreen::Describe(FieldTable<BuyHeartsScreen>& t) {
    t.Field("titleText", &BuyHeartsScreen::titleText);
    t.Field("heartsText", &BuyHeartsScreen::heartsText);
    t.Field("heartsAddText", &BuyHeartsScreen::heartsAddText);
    t.Field("priceHeartsText", &BuyHeartsScreen::priceHeartsText);
    t.Field("heartsAddAdsText", &BuyHeartsScreen::heartsAddAdsText);
    t.Field("buyButton", &BuyHeartsScreen::buyButton);
    t.Field("adsButton", &BuyHeartsScreen::adsButton);
    t.Field("closeButton", &BuyHeartsScreen::closeButton);
}

void BuyHeartsScreen::Open(GamePlayer* player) {
    // Without a player or an ads entity the popup falls back to the variant that has no video.
    const AdsEntity* ads = player ? player->FindOneEntity<AdsEntity>() : nullptr;
    ScreenHelper::ShowScreen(ads && ads->IsAvailableReward() ? ScreenCoreIdentificator::BuyHeartAds
                                                             : ScreenCoreIdentificator::BuyHeart);
}

void BuyHeartsScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                                AudioManager* audioManager, AssetDatabase* assets) {
    MenuScreen::Construct(root, data, player, audioManager);
    assets_ = assets;
}

void BuyHeartsScreen::InitScreen() {
    MenuScreen::InitScreen();
    if (audioManager_) audioManager_->TransitionToSnapshot(0, 0.3f);
    progress_ = player_ ? player_->FindOneEntity<MainPlayEntity>() : nullptr;
    ads_ = player_ ? player_->FindOneEntity<AdsEntity>() : nullptr;
    // Without progress the texts keep what the template holds, and both purchase handlers return
    // at once, but the close button still works.
    if (progress_) {
        if (titleText) {
            titleText->SetKey(progress_->CountHearts() > 0 ? TitleMoreKey : TitleOutKey);
            titleText->SetLocale(true);
        }
        if (heartsText) heartsText->SetText(std::to_string(progress_->CountHearts()));
        if (heartsAddText) heartsAddText->SetText(std::to_string(progress_->MaxCountHearts()));
        PriceTag::Show(priceHeartsText, progress_->PriceUpdateHearts());
        if (heartsAddAdsText) heartsAddAdsText->SetText(std::to_string(progress_->AddHeartForAds()));
    }
    if (buyButton) Connections().Add(buyButton->onClick.Subscribe([this] { BuyHearts(); }));
    if (adsButton) Connections().Add(adsButton->onClick.Subscribe([this] { BuyHeartsAds(); }));
    if (closeButton)
        Connections().Add(closeButton->onClick.Subscribe([this] {
            if (closing_) return;
            closing_ = true;
            CloseMenu();
        }));
}

void BuyHeartsScreen::BuyHearts() {
    if (closing_ || !progress_ || !player_) return;
    if (progress_->RestoreHearts()) {
        log::Info("Hearts refilled for {} coins", progress_->PriceUpdateHearts());
        closing_ = true;
        CloseMenu();
        return;
    }
    // Reached only when RestoreHearts refused. The shortfall is worked out with big integers: a
    // price of 900 and 250 coins leave 650 missing. A result that does not fit an int is passed on
    // as 0.
    const mpz_class coins = player_->GetValue(CurrencyTypeReserved::GoldReserved, -1);
    const mpz_class short_ = mpz_class(progress_->PriceUpdateHearts()) - coins;
    const int missing = short_.fits_sint_p() ? static_cast<int>(short_.get_si()) : 0;
    if (!ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::NotEnoughMoney))) {
        // Without the coin shop there is nowhere to send the player: the price shakes instead.
        log::Info("Hearts: {} more coins needed for a refill (no coin shop in this build)", missing);
        if (priceHeartsText) {
            Transform& price = priceHeartsText->GetGameObject().GetTransform();
            // An even number of yoyo loops brings the price back to the angle it started from.
            Tweens::Rotate(price, 8, 0.05f).SetLoops(4, LoopType::Yoyo);
        }
        return;
    }
    closing_ = true;
    // The callbacks outlive this popup, so they hold the player in a local copy and never touch
    // members. When the coin screen closes, Open chooses the variant again, as a video may have
    // become available or run out meanwhile.
    GamePlayer* player = player_;
    CloseMenuWithCallBack([player, missing] {
        ScreenHelper::ShowScreen(ScreenCoreIdentificator::NotEnoughMoney,
                                 std::make_shared<NotEnoughMoneyParam>(false, missing),
                                 [player](const std::any&) { Open(player); });
    });
}

void BuyHeartsScreen::BuyHeartsAds() {
    if (closing_ || !ads_ || !progress_) return;
    // Copied to a local because the reward callback may run when this screen, and so progress_, no
    // longer exists.
    MainPlayEntity* progress = progress_;
    // The hearts are paid even when the video reports back after the screen has gone.
    auto close = Connections().Guard([this] {
        if (closing_) return;
        closing_ = true;
        CloseMenu();
    });
    // closing_ is not set before the video starts, so if it is not shown the popup stays open and
    // its buttons keep working.
    ads_->ShowRewardWithPlace(
        [progress, close] {
            progress->AddedAdsHearts();
            close();
        },
        HeartsPlace, [] { log::Info("Hearts: the video was not shown"); });
}

}  // namespace tt
