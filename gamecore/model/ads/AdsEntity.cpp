/*
 * Connects the game to an advertising service that may be absent. Without one, a rewarded ad
 * counts as watched, an interstitial reports an error and a banner only changes its flag.
 * Completed rewarded ads end in ShowComplete, which counts them, runs the caller's callback and
 * sends the event. The wait between free rewards is an action of the tick processor obtained in
 * SetPlayer, so SetPlayer has to come before ticking, AddReward and IsRunRewardTime.
 */
#include "gamecore/model/ads/AdsEntity.h"

#include "engine/core/Log.h"
#include "gamecore/data/impl/IAdsEntityData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/saves/SaveItemsGroup.h"

namespace tt {

void AdsEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    // Data of another kind leaves the reward and the wait as they were.
    if (const auto* ads = dynamic_cast<const IAdsEntityData*>(&data)) {
        reward_ = ads->Reward();
        rewardWaitTime_ = ads->RewardWaitTime();
    }
}

void AdsEntity::SetPlayer(GamePlayer& owner) {
    GameEntity::SetPlayer(owner);
    adsManager_ = IAds::Current();
    tickTimeProcessor_ = &CreateTickTimeProcessor(false);
    // Both callbacks capture this, so the entity must stay at its address for as long as the
    // processor can tick.
    tickTimeProcessor_->RegisterRunAction(
        RewardWaitActionKey, [this](bool, int, bool, const ActionData&) { onCompleteRewardTime.Invoke(); },
        [this](float progress, const ActionData&) {
            onTickRewardTime.Invoke(tickTimeProcessor_->LeftTimeForAction(RewardWaitActionKey, progress));
        });
}

void AdsEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("count_show_ads", true)->SetValue(countShow_);
    group.GetItem("disable", true)->SetValue(isDisableAds_);
    group.GetItem("available_reward_get", true)->SetValue(isAvailableRewardGet_);
}

void AdsEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    countShow_ = group.GetItem("count_show_ads", true)->GetInt();
    isDisableAds_ = group.GetItem("disable", true)->GetBool();
    isAvailableRewardGet_ = group.GetItem("available_reward_get", true)->GetBool();
}

void AdsEntity::TickFrame(std::uint64_t passedTime) {
    tickTimeProcessor_->TickFrame(passedTime);
}

void AdsEntity::ShowRewardWithPlace(Callback onComplete, EnumID placeAds, Callback onError) {
    // The place is kept for ShowComplete, which may run much later; a direct ShowReward call
    // reports the place set last.
    place_ = placeAds;
    ShowReward(std::move(onComplete), std::move(onError));
}

void AdsEntity::ShowReward(Callback onComplete, Callback onError) {
    if (!adsManager_) {
        log::Info("Ads is not init");
        ShowComplete(onComplete);
        return;
    }
    adsManager_->ShowReward([this, onComplete] { ShowComplete(onComplete); }, std::move(onError));
}

void AdsEntity::ShowComplete(const Callback& onComplete) {
    // Counting comes first, so the callback already sees the new total.
    countShow_ += 1;
    if (onComplete) onComplete();
    // The resume that follows the return from the advertisement is not a real pause.
    player->PassRestoreState();
    // Without a namer only the event is lost, as the caller's callback has already run.
    if (!typePlace_) {
        log::Error("Not set type place for ads");
        return;
    }
    player->SendEvent("watch_ads", {{"place", typePlace_(place_)}}, false);
}

void AdsEntity::ShowInterstitial(Callback onComplete, Callback onError) {
    // Switched-off ads count as completed, so a flow waiting for onComplete carries on.
    if (isDisableAds_) {
        if (onComplete) onComplete();
        return;
    }
    if (!adsManager_) {
        log::Info("Ads is not init");
        if (onError) onError();
        return;
    }
    adsManager_->ShowInterstitial(std::move(onComplete), std::move(onError));
}

void AdsEntity::ShowBanner() {
    if (isDisableAds_ || isBannerShowed_) return;
    // The flag is set even without a service, and further calls do nothing until HideBanner clears
    // it.
    isBannerShowed_ = true;
    if (adsManager_) adsManager_->ShowBanner();
}

void AdsEntity::HideBanner() {
    isBannerShowed_ = false;
    if (adsManager_) adsManager_->HideBanner();
}

void AdsEntity::DisableAds() {
    isDisableAds_ = true;
    // The banner goes before the event, so listeners find both flags up to date.
    HideBanner();
    onDisableAds.Invoke();
}

void AdsEntity::AddReward() {
    // The wait restarts at its full length on each call.
    tickTimeProcessor_->RunAfterTime(static_cast<float>(rewardWaitTime_), RewardWaitActionKey, false);
    player->Add(mpz_class(reward_), CurrencyTypeReserved::GoldReserved, -1);
    isAvailableRewardGet_ = false;
}

bool AdsEntity::IsRunRewardTime() const {
    return tickTimeProcessor_->FindAction(RewardWaitActionKey).IsRun;
}

void AdsEntity::TryShowRewardAgain() {
    if (adsManager_) adsManager_->TryShowRewardAgain();
}

ScopedConnection AdsEntity::AddWaitChangeStatus(Callback action) {
    return adsManager_ ? adsManager_->AddWaitChangeStatus(std::move(action)) : ScopedConnection();
}

Event<>* AdsEntity::OnChangeStatusReward() {
    // Callers must check for null; the event itself belongs to the service.
    return adsManager_ ? &adsManager_->OnChangeStatusReward() : nullptr;
}

Event<>* AdsEntity::OnRewardNotAvailableState() {
    return adsManager_ ? &adsManager_->OnRewardNotAvailableState() : nullptr;
}

}  // namespace tt
