#include "gamecore/model/ads/AdsEntity.h"

#include "engine/core/Log.h"
#include "gamecore/data/impl/IAdsEntityData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/saves/SaveItemsGroup.h"

namespace tt {

void AdsEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    if (const auto* ads = dynamic_cast<const IAdsEntityData*>(&data)) {
        reward = ads->Reward();
        rewardWaitTime = ads->RewardWaitTime();
    }
}

void AdsEntity::SetPlayer(GamePlayer& owner) {
    GameEntity::SetPlayer(owner);
    adsManager = IAds::Current();
    tickTimeProcessor = &CreateTickTimeProcessor(false);
    tickTimeProcessor->RegisterRunAction(
        RewardWaitActionKey, [this](bool, int, bool, const ActionData&) { onCompleteRewardTime.Invoke(); },
        [this](float progress, const ActionData&) {
            onTickRewardTime.Invoke(tickTimeProcessor->LeftTimeForAction(RewardWaitActionKey, progress));
        });
}

void AdsEntity::ProcessSave(SaveItemsGroup& group) {
    GameEntity::ProcessSave(group);
    group.GetItem("count_show_ads", true)->SetValue(countShow);
    group.GetItem("disable", true)->SetValue(isDisableAds);
    group.GetItem("available_reward_get", true)->SetValue(isAvailableRewardGet);
}

void AdsEntity::ProcessRestore(SaveItemsGroup& group) {
    GameEntity::ProcessRestore(group);
    countShow = group.GetItem("count_show_ads", true)->GetInt();
    isDisableAds = group.GetItem("disable", true)->GetBool();
    isAvailableRewardGet = group.GetItem("available_reward_get", true)->GetBool();
}

void AdsEntity::TickFrame(std::uint64_t passedTime) {
    tickTimeProcessor->TickFrame(passedTime);
}

void AdsEntity::ShowRewardWithPlace(Callback onComplete, EnumID placeAds, Callback onError) {
    place = placeAds;
    ShowReward(std::move(onComplete), std::move(onError));
}

void AdsEntity::ShowReward(Callback onComplete, Callback onError) {
    if (!adsManager) {
        log::Info("Ads is not init");
        ShowComplete(onComplete);
        return;
    }
    adsManager->ShowReward([this, onComplete] { ShowComplete(onComplete); }, std::move(onError));
}

void AdsEntity::ShowComplete(const Callback& onComplete) {
    countShow += 1;
    if (onComplete) onComplete();
    // The resume that follows the return from the advertisement is not a real pause.
    player->PassRestoreState();
    if (!typePlace) {
        log::Error("Not set type place for ads");
        return;
    }
    player->SendEvent("watch_ads", {{"place", typePlace(place)}}, false);
}

void AdsEntity::ShowInterstitial(Callback onComplete, Callback onError) {
    if (isDisableAds) {
        if (onComplete) onComplete();
        return;
    }
    if (!adsManager) {
        log::Info("Ads is not init");
        if (onError) onError();
        return;
    }
    adsManager->ShowInterstitial(std::move(onComplete), std::move(onError));
}

void AdsEntity::ShowBanner() {
    if (isDisableAds || isBannerShowed) return;
    isBannerShowed = true;
    if (adsManager) adsManager->ShowBanner();
}

void AdsEntity::HideBanner() {
    isBannerShowed = false;
    if (adsManager) adsManager->HideBanner();
}

void AdsEntity::DisableAds() {
    isDisableAds = true;
    HideBanner();
    onDisableAds.Invoke();
}

void AdsEntity::AddReward() {
    tickTimeProcessor->RunAfterTime(static_cast<float>(rewardWaitTime), RewardWaitActionKey, false);
    player->Add(mpz_class(reward), CurrencyTypeReserved::GoldReserved, -1);
    isAvailableRewardGet = false;
}

bool AdsEntity::IsRunRewardTime() const {
    return tickTimeProcessor->FindAction(RewardWaitActionKey).IsRun;
}

void AdsEntity::TryShowRewardAgain() {
    if (adsManager) adsManager->TryShowRewardAgain();
}

ScopedConnection AdsEntity::AddWaitChangeStatus(Callback action) {
    return adsManager ? adsManager->AddWaitChangeStatus(std::move(action)) : ScopedConnection();
}

Event<>* AdsEntity::OnChangeStatusReward() {
    return adsManager ? &adsManager->OnChangeStatusReward() : nullptr;
}

Event<>* AdsEntity::OnRewardNotAvailableState() {
    return adsManager ? &adsManager->OnRewardNotAvailableState() : nullptr;
}

}  // namespace tt
