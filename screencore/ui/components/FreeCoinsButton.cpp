/*
 * Connects a button press to the rewarded ad and the ads entity's waiting time. Press chooses
 * between doing nothing, paying a reward already earned and showing an ad; both paying paths end
 * in TakeReward, and Refresh then picks the visible state from the entity.
 */
#include "screencore/ui/components/FreeCoinsButton.h"

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"
#include "engine/ui/Button.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/Text.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/timings/CoreUtil.h"
#include "gamecore/util/FormatDigits.h"

namespace tt {

void FreeCoinsButton::Describe(FieldTable<FreeCoinsButton>& t) {
    t.Field("normState", &FreeCoinsButton::normState);
    t.Field("timerState", &FreeCoinsButton::timerState);
    t.Field("timerText", &FreeCoinsButton::timerText);
    t.Field("rewardText", &FreeCoinsButton::rewardText);
}

void FreeCoinsButton::Construct(GamePlayer* player) {
    ads_ = player ? player->FindOneEntity<AdsEntity>() : nullptr;
}

void FreeCoinsButton::Start() {
    button_ = GetGameObject().GetComponent<Button>();
    if (button_) Connections().Add(button_->onClick.Subscribe([this] { Press(); }));
    if (!ads_) return;
    Connections().Add(ads_->onTickRewardTime.Subscribe([this](std::int64_t seconds) {
        if (timerText) timerText->SetText(CoreUtil::Get().FormatTimePoint(seconds));
    }));
    Connections().Add(ads_->onCompleteRewardTime.Subscribe([this] { Refresh(); }));
    if (rewardText) rewardText->SetText(FormatDigits::Format(mpz_class(ads_->Reward()), true, 5));
    Refresh();
}

void FreeCoinsButton::Refresh() {
    // Without an ads entity this is false, so the normal state shows although a press does
    // nothing.
    const bool waiting = ads_ && ads_->IsRunRewardTime();
    if (timerState) timerState->SetActive(waiting);
    if (normState) normState->SetActive(!waiting);
}

void FreeCoinsButton::Press() {
    if (!ads_ || ads_->IsRunRewardTime()) return;
    // Asked before showing an ad, so a reward already earned is paid first.
    if (ads_->IsAvailableRewardGet()) return TakeReward();
    AdsEntity* ads = ads_;
    ads_->ShowRewardWithPlace(
        // The ad may end after the shop has gone: the coins are then taken on the next press.
        [this, ads, tile = ObjectRef(&GetGameObject())] {
            // Uses the captured entity pointer because this component may be gone by now; the tile
            // reference is tested before anything is reached through it.
            ads->SetAvailableRewardGet();
            if (tile) TakeReward();
        },
        FreeGoldPlace, nullptr);
}

// Needs ads_, which Press has checked. Refresh comes after AddReward so that it sees the wait the
// reward starts.
void FreeCoinsButton::TakeReward() {
    ads_->AddReward();
    Refresh();
}

}  // namespace tt
