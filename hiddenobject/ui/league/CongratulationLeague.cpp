/*
 * Shows the reward for ending a league period in first or second place and settles that period
 * when it closes. One class serves both screens; the screen's identifier decides which gold
 * amount, text and settlement apply. RewardX2() raises factorAdd from 1 to 2 after an ad, Reward()
 * uses it for the amount shown, and OnBeforeClose() passes it on when the gold is paid.
 */
#include "hiddenobject/ui/league/CongratulationLeague.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/sfx/AudioManager.h"
#include "gamecore/ui/LocalizedText.h"
#include "gamecore/util/FormatDigits.h"
#include "hiddenobject/ui/league/LeagueNames.h"
#include "screencore/identificators/AudioClipScreenCore.h"
#include "screencore/identificators/ScreenCoreIdentificator.h"

namespace tt {

void CongratulationLeague::Describe(FieldTable<CongratulationLeague>& t) {
    t.Field("rewardCountText", &CongratulationLeague::rewardCountText);
    t.Field("rewardTextDesc", &CongratulationLeague::rewardTextDesc);
    t.Field("leagueName", &CongratulationLeague::leagueName);
    t.Field("adsButton", &CongratulationLeague::adsButton);
    t.Field("nextButton", &CongratulationLeague::nextButton);
    t.Field("iconGold", &CongratulationLeague::iconGold);
    t.Field("cups", &CongratulationLeague::cups);
}

void CongratulationLeague::Construct(ScreenRoot& root, MainGameData* data, GamePlayer* player,
                                     AudioManager* audioManager) {
    BaseScreen::Construct(root, data, player);
    audioManager_ = audioManager;
}

// Goes by which screen was opened, not by the player's current place, so the answer stays the same
// while OnBeforeClose() changes the league.
bool CongratulationLeague::IsFirstPlace() const {
    return ScreenIdentificator() == ToID(ScreenCoreIdentificator::CompleteLeagueFirst);
}

// Needs leaderboard_, so InitScreen() has to run first. The amount is widened to 64 bits before it
// is multiplied: 500 gold with factorAdd 2 gives 1000.
std::int64_t CongratulationLeague::Reward() const {
    const int reward =
        IsFirstPlace() ? leaderboard_->GoldForFirstPlace() : leaderboard_->GoldForSecondPlace();
    return static_cast<std::int64_t>(reward) * factorAdd;
}

void CongratulationLeague::InitScreen() {
    ads_ = &player_->GetOneEntity<AdsEntity>();
    leaderboard_ = &player_->GetOneEntity<LeaderBoardEntity>();
    BlurBackScreen::InitScreen();
    if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::OpenReward, 1);
    if (adsButton) {
        Connections().Add(adsButton->onClick.Subscribe([this] { RewardX2(); }));
        if (!ads_->IsAvailableReward()) {
            adsButton->GetGameObject().SetActive(false);
            CentreNextButton(0);
        }
    }
    if (nextButton) {
        if (auto* button = nextButton->GetGameObject().GetComponent<Button>())
            Connections().Add(button->onClick.Subscribe([this] { Next(); }));
    }
    if (rewardCountText)
        rewardCountText->SetText(FormatDigits::Format(mpz_class(static_cast<long>(Reward())), true, 5));
    if (leagueName) {
        leagueName->SetKey(LeagueNameKey(leaderboard_->GetLeague()));
        leagueName->SetLocale(true);
    }
    ShowForLeague(cups, leaderboard_->GetLeague());
    if (rewardTextDesc) {
        rewardTextDesc->GetGameObject().SetActive(IsFirstPlace());
        if (IsFirstPlace()) {
            // The number is that of the league just played, since UpLeague() does not run until
            // the screen closes: league value 2 gives the key MOVE_TO_LEAGUE_2.
            rewardTextDesc->SetKey("MOVE_TO_LEAGUE_" +
                                   std::to_string(static_cast<int>(leaderboard_->GetLeague())));
            rewardTextDesc->SetLocale(true);
        }
    }
}

void CongratulationLeague::RewardX2() {
    if (isClosing_ || factorAdd != 1) return;
    ads_->ShowRewardWithPlace(Connections().Guard([this] {
        // The ad can end after Next() was pressed; the reward then stays single, because the
        // closing has begun.
        if (isClosing_) return;
        factorAdd = 2;
        if (rewardCountText)
            rewardCountText->SetText(FormatDigits::Format(mpz_class(static_cast<long>(Reward())), true, 5));
        if (iconGold) Tweens::Scale(*iconGold, {1.2f, 1.2f}, 0.1f).SetLoops(2, LoopType::Yoyo);
        if (adsButton) adsButton->GetGameObject().SetActive(false);
        CentreNextButton(0.1f);
    }),
                              RewardLeaguePlace, nullptr);
}

void CongratulationLeague::CentreNextButton(float duration) {
    if (!nextButton) return;
    if (duration <= 0) {
        nextButton->SetAnchoredPosition({0, 0});
        return;
    }
    Tweens::AnchoredPosition(*nextButton, {0, 0}, duration);
}

void CongratulationLeague::Next() {
    if (isClosing_) return;
    isClosing_ = true;
    AnimateClose();
}

// The isSettled_ flag keeps a repeated call from paying twice, and without InitScreen() there is
// nothing to settle.
void CongratulationLeague::OnBeforeClose() {
    if (isSettled_ || !leaderboard_) return;
    isSettled_ = true;
    CurrencyController::Instance().ClearValue(CurrencyTypeReserved::StarReserved);
    if (IsFirstPlace()) {
        // Paid before UpLeague(), while the leaderboard still holds the league whose reward was
        // shown. The new table comes last, so that it is made for the league moved up to.
        leaderboard_->AddGoldForFirstPlace(factorAdd);
        leaderboard_->StartLeague(false);
        leaderboard_->UpLeague();
        leaderboard_->GenerateLeaderboard();
        if (audioManager_) audioManager_->PlayOneShotClip(AudioClipScreenCore::NewLeague, 1);
        return;
    }
    // Second place stays in its league, so UpLeague() is left out.
    leaderboard_->StartLeague(false);
    leaderboard_->AddGoldForSecondPlace(factorAdd);
    leaderboard_->GenerateLeaderboard();
}

}  // namespace tt
