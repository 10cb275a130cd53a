/*
 * Common ground of the in-level popups: it pauses the game while open, keeps the coin counter
 * current, and lets one choice through at a time. Derived screens call InitScreen first, since it
 * fetches the model entities their own code uses, then bind buttons with BindChoice and finish
 * through CloseThen.
 */
#include "hiddenobject/ui/screens/LevelPopupScreen.h"

#include "engine/core/Log.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/screensystem/ScreenHelper.h"
#include "gamecore/util/FormatDigits.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/screens/CountUpText.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"
#include "screencore/ui/screensparam/NotEnoughMoneyParam.h"

namespace tt {

namespace {
constexpr float kCoinsCountTime = 0.4f;
}

void LevelPopupScreen::Describe(FieldTable<LevelPopupScreen>& t) {
    t.Field("coinsText", &LevelPopupScreen::coinsText);
}

void LevelPopupScreen::InitScreen() {
    flow_ = &player_->GetOneEntity<HiddenGameEntity>();
    settings_ = &player_->GetOneEntity<SettingsEntity>();
    ads_ = &player_->GetOneEntity<AdsEntity>();
    MenuScreen::InitScreen();
    settings_->SetPauseGame(true);
    if (coinsText) {
        shownCoins_ = player_->GetValue(CurrencyTypeReserved::GoldReserved, -1).get_si();
        coinsText->SetText(FormatDigits::Format(mpz_class(shownCoins_)));
        Connections().Add(CurrencyController::Instance().onUpdateView.Subscribe([this](EnumID kind) {
            if (kind == CurrencyTypeReserved::GoldReserved) ShowCoins();
        }));
    }
}

void LevelPopupScreen::OnClose() {
    // Undoes the pause set in InitScreen; settings_ is still null if that never ran.
    if (settings_) settings_->SetPauseGame(false);
}

void LevelPopupScreen::ShowCoins() {
    const long coins = player_->GetValue(CurrencyTypeReserved::GoldReserved, -1).get_si();
    // Stops a count still in progress, or two tweens would write to the same text.
    coinsTween_.Kill();
    coinsTween_ = CountUpText(*coinsText, shownCoins_, coins, kCoinsCountTime);
    // Holds the target, not the number on screen: a change to 120 during a count from 100 to 150
    // starts again at 150.
    shownCoins_ = coins;
}

void LevelPopupScreen::BindChoice(Button* button, std::function<void()> choice) {
    if (!button) return;
    Connections().Add(button->onClick.Subscribe([this, choice = std::move(choice)] {
        if (isChosen_) return;
        // Set before the choice runs, so a second click or another button can't start a second
        // one.
        isChosen_ = true;
        choice();
    }));
}

void LevelPopupScreen::CloseThen(std::function<void()> then) {
    if (audioManager_) audioManager_->PlayOneShotClip(CloseMenuClip, 0);
    CloseMenuWithCallBack(std::move(then));
}

bool LevelPopupScreen::TrySpendCoins(int price) {
    const mpz_class coins = player_->GetValue(CurrencyTypeReserved::GoldReserved, -1);
    if (coins >= price) {
        player_->Decrement(mpz_class(price), CurrencyTypeReserved::GoldReserved, -1);
        return true;
    }
    // With a price of 900 and 650 coins, 250 is passed to the shop popup. Nothing is deducted, and
    // the caller has to release the choice itself.
    const mpz_class missing = price - coins;
    log::Info("Not enough coins: {} more needed", missing.get_str());
    ScreenHelper::ShowScreen(
        ScreenCoreIdentificator::NotEnoughMoney,
        std::make_shared<NotEnoughMoneyParam>(false, static_cast<int>(missing.get_si())));
    return false;
}

void LevelPopupScreen::ShowGameOver(const HiddenGameEntity& flow) {
    // The heart for the lost level has not been taken yet, so a count of 1 is already the last one
    // and gets GameOverComplete; 2 or more gets GameOver.
    ScreenHelper::ShowScreen(flow.CountHearts() < 2 ? ScreenCoreIdentificator::GameOverComplete
                                                    : ScreenCoreIdentificator::GameOver);
}

}  // namespace tt
