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
    void SetAvailableRewardGet() { isAvailableRewardGet = true; }
    void SetTypePlace(PlaceNamer namer) { typePlace = std::move(namer); }
    void ClearCountShow() { countShow = 0; }
    void TryShowRewardAgain();
    ScopedConnection AddWaitChangeStatus(Callback action);
    // The service's events; none without a service.
    Event<>* OnChangeStatusReward();
    Event<>* OnRewardNotAvailableState();
    // Tests and the bootstrap may replace the service taken in SetPlayer.
    void SetAdsManager(IAds* ads) { adsManager = ads; }

    bool IsRunRewardTime() const;
    bool IsAvailableReward() const { return adsManager && adsManager->IsAvailableReward(); }
    bool IsAvailableInterstitial() const {
        return adsManager && adsManager->IsAvailableInterstitial() && !isDisableAds;
    }
    bool IsAvailableBanner() const { return adsManager && adsManager->IsAvailableBanner() && !isDisableAds; }
    bool IsAvailableRewardGet() const { return isAvailableRewardGet; }
    bool IsBannerShowed() const { return isBannerShowed; }
    int CountShow() const { return countShow; }
    int Reward() const { return reward; }
    int RewardWaitTime() const { return rewardWaitTime; }
    bool IsDisableAds() const { return isDisableAds; }

private:
    void ShowComplete(const Callback& onComplete);

    IAds* adsManager = nullptr;
    int countShow = 0;
    EnumID place;
    bool isDisableAds = false;
    TickTimeProcessor* tickTimeProcessor = nullptr;
    bool isBannerShowed = false;
    PlaceNamer typePlace;
    int reward = 0;
    int rewardWaitTime = 0;
    bool isAvailableRewardGet = false;
};

}  // namespace tt
