/*
 * Sells one booster for coins. InitParam has to come before InitScreen, which reads the booster
 * type from the param and fills the texts from the player's BonusEntity. BuyBonus then either buys
 * and closes the popup, or leaves it open, shows the warning, shakes the price and offers coins if
 * that screen exists. Both buttons share isClosing_, so only one of them can start the close.
 */
#include "hiddenobject/ui/bonus/BuyBonusScreen.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "gamecore/localization/LocaleComponent.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/bonus/BonusEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/ui/PriceTag.h"
#include "gamecore/util/FormatDigits.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/bonus/BuyBonusParam.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/ScreenAvailability.h"
#include "screencore/ui/screensparam/NotEnoughMoneyParam.h"

namespace tt {

void BuyBonusScreen::Describe(FieldTable<BuyBonusScreen>& t) {
    t.Field("iconBonus", &BuyBonusScreen::iconBonus);
    t.Field("nameTexts", &BuyBonusScreen::nameTexts);
    t.Field("priceText", &BuyBonusScreen::priceText);
    t.Field("countAddText", &BuyBonusScreen::countAddText);
    t.Field("descriptionText", &BuyBonusScreen::descriptionText);
    t.Field("coinsText", &BuyBonusScreen::coinsText);
    t.Field("notEnough", &BuyBonusScreen::notEnough);
    t.Field("buyButton", &BuyBonusScreen::buyButton);
    t.Field("closeButton", &BuyBonusScreen::closeButton);
}

void BuyBonusScreen::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                               AudioManager* audioManager, AssetDatabase* assetDatabase) {
    MenuScreen::Construct(root, data, player, audioManager);
    assets_ = assetDatabase;
}

void BuyBonusScreen::InitParam(const std::shared_ptr<IScreenParam>& param) {
    MenuScreen::InitParam(param);
    // A param of another type, or none, leaves this null: InitScreen then stops after wiring the
    // buttons, and BuyBonus refuses.
    buyBonusParam_ = std::dynamic_pointer_cast<BuyBonusParam>(param);
}

void BuyBonusScreen::InitScreen() {
    MenuScreen::InitScreen();
    if (notEnough) notEnough->SetActive(false);
    // The buttons are wired before the early return below, so the popup can still be closed when
    // it has nothing to sell.
    if (buyButton) Connections().Add(buyButton->onClick.Subscribe([this] { BuyBonus(); }));
    if (closeButton)
        Connections().Add(closeButton->onClick.Subscribe([this] {
            if (!isClosing_) {
                isClosing_ = true;
                CloseMenu();
            }
        }));
    if (!player_ || !buyBonusParam_) return;
    bonusEntity_ = &player_->GetOneEntity<BonusEntity>();
    if (iconBonus && buyBonusParam_->Icon) iconBonus->SetSprite(buyBonusParam_->Icon);
    // For a type the entity doesn't know this is null: the name, price, count and description keep
    // what they had, and only the picture and the coins are set.
    if (const BonusDataElement* bonus = bonusEntity_->GetBonusByType(buyBonusParam_->TypeBonus)) {
        PriceTag::Show(priceText, bonus->price);
        const std::string name = LocaleData::Instance().GetLocaleString(bonus->name);
        for (Text* text : nameTexts) {
            if (text) text->SetText(name);
        }
        if (descriptionText) {
            // The booster's name is itself a text key, and its description is found by suffix: a
            // name "abc" reads "abc_desc".
            descriptionText->SetKey(bonus->name + "_desc");
            descriptionText->SetLocale(true);
        }
        if (countAddText) {
            const std::string format = LocaleData::Instance().GetLocaleString("booster_buy_count");
            countAddText->SetText(
                LocaleComponent::FormatPositional(format, {std::to_string(bonus->countAdd)}));
        }
    }
    ShowCoins();
}

void BuyBonusScreen::ShowCoins() {
    if (coinsText && player_)
        coinsText->SetText(
            FormatDigits::Format(player_->GetValue(CurrencyTypeReserved::GoldReserved, -1), true, 5));
}

// Makes one purchase attempt. False covers both a refusal (already closing, or not set up) and a
// failed purchase, and only the second shows anything to the player.
bool BuyBonusScreen::BuyBonus() {
    if (isClosing_ || !bonusEntity_ || !buyBonusParam_) return false;
    const EnumID type = buyBonusParam_->TypeBonus;
    if (bonusEntity_->BuyBonus(type)) {
        bonusEntity_->UpdateBonusState();
        ShowCoins();
        // Set before CloseMenu, so that another tap on either button can't buy or close again
        // while the popup goes away.
        isClosing_ = true;
        CloseMenu();
        return true;
    }
    if (notEnough) notEnough->SetActive(true);
    // A tap during a shake doesn't start a second tween on the same text. The four yoyo loops
    // swing out and back twice, and the completion puts the angle at exactly 0.
    if (priceText && !shake_.IsActive()) {
        Transform& t = priceText->GetTransform();
        shake_ = Tweens::Rotate(t, 8, 0.06f).SetLoops(4, LoopType::Yoyo).OnComplete([&t] {
            t.SetLocalRotation(0);
        });
    }
    const BonusDataElement* bonus = bonusEntity_->GetBonusByType(type);
    // The sum is done in mpz_class, so a very large coin balance can't overflow. With a price of
    // 900 and 250 coins, 650 are missing.
    const mpz_class missing =
        mpz_class(bonus ? bonus->price : 0) - player_->GetValue(CurrencyTypeReserved::GoldReserved, -1);
    // The coin offer isn't part of every build: without its screen the attempt ends with a log
    // line, and the warning and the shake are all the player sees.
    if (!ScreenAvailability::Has(assets_, ToID(ScreenCoreIdentificator::NotEnoughMoney))) {
        log::Info("Boosters: {} more coins needed (no coin shop in this build)", missing.get_str());
        return false;
    }
    // The param takes an int, so an amount that doesn't fit is passed as 0 rather than cut down to
    // a wrong number.
    ScreenHelper::ShowScreen(ScreenCoreIdentificator::NotEnoughMoney,
                             std::make_shared<NotEnoughMoneyParam>(
                                 false, missing.fits_sint_p() ? static_cast<int>(missing.get_si()) : 0));
    return false;
}

void BuyBonusScreen::OnClose() {
    // Undoes the PauseTimerForever made in BonusHiddenActivator::BuyBonusProcess. It sits here and
    // not in BuyBonus because the timer must come back after a close without a purchase too.
    if (player_) player_->GetOneEntity<HiddenGameEntity>().RestoreTimerForever();
    MenuScreen::OnClose();
}

}  // namespace tt
