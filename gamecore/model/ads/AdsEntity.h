#pragma once
// The game-side face of advertising: shows rewarded, interstitial and banner ads, counts watched
// rewarded ads, pays the shop's free coins and times the wait until the next free reward, and
// switches interstitials and banners off for good after the no-ads purchase.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "gamecore/data/EnumID.h"
#include "gamecore/model/GameEntity.h"
#include "gamecore/model/TickTimeProcessor.h"
#include "gamecore/model/impl/ITick.h"
#include "gamecore/util/ads/IAds.h"

namespace tt {

class AdsEntity : public GameEntity, public ITick {
public:
    static constexpr std::uint8_t RewardWaitActionKey = 0;
    using Callback = IAds::Callback;
    // Names an ad placement for analytics ("place" of "watch_ads").
    using PlaceNamer = std::function<std::string(EnumID)>;

    Event<> onDisableAds;
    Event<> onCompleteRewardTime;
    Event<std::int64_t> onTickRewardTime;  // whole seconds until the next free reward

    void InjectData(const IGameEntityData& data) override;
    void SetPlayer(GamePlayer& player) override;
    void ProcessSave(SaveItemsGroup& group) override;
    void ProcessRestore(SaveItemsGroup& group) override;
    void TickFrame(std::uint64_t passedTime) override;

    void ShowRewardWithPlace(Callback onComplete, EnumID placeAds, Callback onError);
    void ShowReward(Callback onComplete, Callback onError);
    void ShowInterstitial(Callback onComplete, Callback onError);
    void ShowBanner();
    void HideBanner();
    // After the no-ads purchase.
    void DisableAds();
    // The shop's free coins: pays the reward and starts the wait until the next one.
    void AddReward();
    void SetAvailableRewardGet() { isAvailableRewardGet_ = true; }
    void SetTypePlace(PlaceNamer namer) { typePlace_ = std::move(namer); }
    void ClearCountShow() { countShow_ = 0; }
    void TryShowRewardAgain();
    ScopedConnection AddWaitChangeStatus(Callback action);
    // The service's events; none without a service.
    Event<>* OnChangeStatusReward();
    Event<>* OnRewardNotAvailableState();
    // Tests and the bootstrap may replace the service taken in SetPlayer.
    void SetAdsManager(IAds* ads) { adsManager_ = ads; }

    bool IsRunRewardTime() const;
    bool IsAvailableReward() const { return adsManager_ && adsManager_->IsAvailableReward(); }
    bool IsAvailableInterstitial() const {
        return adsManager_ && adsManager_->IsAvailableInterstitial() && !isDisableAds_;
    }
    bool IsAvailableBanner() const {
        return adsManager_ && adsManager_->IsAvailableBanner() && !isDisableAds_;
    }
    bool IsAvailableRewardGet() const { return isAvailableRewardGet_; }
    bool IsBannerShowed() const { return isBannerShowed_; }
    int CountShow() const { return countShow_; }
    int Reward() const { return reward_; }
    int RewardWaitTime() const { return rewardWaitTime_; }
    bool IsDisableAds() const { return isDisableAds_; }

private:
    void ShowComplete(const Callback& onComplete);

    IAds* adsManager_ = nullptr;
    int countShow_ = 0;
    EnumID place_;
    bool isDisableAds_ = false;
    TickTimeProcessor* tickTimeProcessor_ = nullptr;
    bool isBannerShowed_ = false;
    PlaceNamer typePlace_;
    int reward_ = 0;
    int rewardWaitTime_ = 0;
    bool isAvailableRewardGet_ = false;
};

}  // namespace tt
