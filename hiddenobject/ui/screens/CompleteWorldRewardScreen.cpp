/*
 * Shows the reward for a finished stretch of the world and pays it when the popup closes.
 * InitScreen binds the buttons and Refresh writes the amount; RewardGet may raise rewardFactor to
 * 2 after an advertisement, and Continue starts the closing. Reward() computes the amount from the
 * level flow on each call, so the text and the payment in OnBeforeClose agree as long as the
 * flow's state is unchanged between them.
 */
#include "hiddenobject/ui/screens/CompleteWorldRewardScreen.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/ui/LocalizedText.h"
#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/screens/CountUpText.h"

namespace tt {

namespace {
constexpr float kCountTime = 0.5f;
}

void CompleteWorldRewardScreen::Describe(FieldTable<CompleteWorldRewardScreen>& t) {
    t.Field("textReward", &CompleteWorldRewardScreen::textReward);
    t.Field("textTimeHearts", &CompleteWorldRewardScreen::textTimeHearts);
    t.Field("adsButton", &CompleteWorldRewardScreen::adsButton);
    t.Field("nextButton", &CompleteWorldRewardScreen::nextButton);
    t.Field("iconGold", &CompleteWorldRewardScreen::iconGold);
}

void CompleteWorldRewardScreen::InitScreen() {
    flow_ = &player_->GetOneEntity<HiddenGameEntity>();
    ads_ = &player_->GetOneEntity<AdsEntity>();
    BlurBackScreen::InitScreen();
    if (adsButton) {
        Connections().Add(adsButton->onClick.Subscribe([this] { RewardGet(); }));
        if (!ads_->IsAvailableReward()) {
            adsButton->GetGameObject().SetActive(false);
            CentreNextButton(0);
        }
    }
    if (nextButton) {
        if (auto* button = nextButton->GetGameObject().GetComponent<Button>())
            Connections().Add(button->onClick.Subscribe([this] { Continue(); }));
    }
    Refresh();
}

// A world left behind for the next one is paid first; then the last world's end or a checkpoint.
std::int64_t CompleteWorldRewardScreen::Reward() const {
    const WorldData& world = flow_->CurrentWorld();
    int reward = flow_->WorldRewardDue();
    if (reward == 0)
        reward =
            flow_->IsLastCheckpoint() ? world.GetLastCheckpoint().reward : flow_->ReachedCheckpoint().reward;
    // Widened before the multiplication, so the doubling is done in 64 bits.
    return static_cast<std::int64_t>(reward) * rewardFactor;
}

void CompleteWorldRewardScreen::Refresh() {
    // Whole minutes, rounded down: 1800 gives 30, 90 gives 1.
    if (textTimeHearts) textTimeHearts->SetValues({std::to_string(flow_->TimeInfinityHearts() / 60)});
    if (!textReward) return;
    // The first time at once; a doubled reward counts up.
    if (isShown_) {
        CountUpText(*textReward, shownReward_, Reward(), kCountTime);
    } else {
        textReward->SetText(std::to_string(Reward()));
        isShown_ = true;
    }
    // Kept as the starting point of the next count: after a reward of 50 is doubled, the text runs
    // from 50 to 100.
    shownReward_ = Reward();
}

void CompleteWorldRewardScreen::RewardGet() {
    // A factor other than 1 means the doubling was already granted, so it can't be applied twice.
    if (isClosing_ || rewardFactor != 1) return;
    ads_->ShowRewardWithPlace(Connections().Guard([this] {
        // Checked again because the player may have pressed next before the advertisement reported
        // back.
        if (isClosing_) return;
        rewardFactor = 2;
        // Two yoyo loops are one swell to 1.2 and one return, so the icon ends at the scale it
        // had.
        if (iconGold) Tweens::Scale(*iconGold, {1.2f, 1.2f}, 0.1f).SetLoops(2, LoopType::Yoyo);
        adsButton->GetGameObject().SetActive(false);
        CentreNextButton(0.1f);
        Refresh();
    }),
                              CompleteWorldPlace, nullptr);
}

void CompleteWorldRewardScreen::CentreNextButton(float duration) {
    if (!nextButton) return;
    if (duration <= 0) {
        nextButton->SetAnchoredPosition({0, 0});
        return;
    }
    Tweens::AnchoredPosition(*nextButton, {0, 0}, duration);
}

void CompleteWorldRewardScreen::Continue() {
    if (isClosing_) return;
    isClosing_ = true;
    AnimateClose();
}

void CompleteWorldRewardScreen::OnBeforeClose() {
    if (isPaid_ || !flow_) return;
    isPaid_ = true;
    flow_->StartInfinityHearts(false);
    // Read before anything is marked as paid, because Reward() depends on WorldRewardDue() and the
    // checkpoint state that the marks below concern.
    const std::int64_t reward = Reward();
    if (flow_->WorldRewardDue() > 0) {
        flow_->MarkWorldRewardPaid();
    } else if (!flow_->IsLastCheckpoint()) {
        // The last checkpoint is not marked here; WorldSelector::ShowProgress resets the world and
        // marks the checkpoint once this popup has closed.
        flow_->MarkCheckpointPaid();
    }
    player_->Add(mpz_class(static_cast<long>(reward)), CurrencyTypeReserved::GoldReserved, -1);
}

}  // namespace tt
