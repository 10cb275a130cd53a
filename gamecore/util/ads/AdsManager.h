#pragma once
// The only part of the game that talks to the ad mediation service. It owns the service's manager
// and banner view, remembers the callbacks of the ad being shown, moves every service callback onto
// the main thread (they may come from any thread; Update runs them, once a frame) and reports the
// revenue of rewarded ads to analytics. When to show which ad belongs to AdsEntity.
//
// Callers rely on: every completion or error callback runs on the main thread, at most once, and is
// forgotten afterwards; an interstitial that is not ready counts as shown. A rewarded request made
// while none is ready raises OnRewardNotAvailableState and stays pending until TryShowRewardAgain
// shows the loaded ad, or until it ends with its error callback and OnRewardRequestFailed: when the
// load fails, or after RewardWaitSeconds. A banner that fails to load is loaded again after a delay
// that doubles from BannerFirstRetrySeconds up to BannerMaxRetrySeconds and starts again after a
// banner loaded.
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "gamecore/model/impl/IAnalytic.h"
#include "gamecore/util/ads/IAds.h"
#include "sdk/ads/IAdMediation.h"

namespace tt {

class AdsManager final : public IAds {
public:
    static constexpr double RewardWaitSeconds = 10;
    static constexpr double BannerFirstRetrySeconds = 2;
    static constexpr double BannerMaxRetrySeconds = 300;

    // Builds the mediation manager; it calls `onInitComplete` (from any thread) when ready. Null
    // when there is no ad service: the manager then never initialises.
    using MediationFactory =
        std::function<std::unique_ptr<IAdMediation>(std::function<void()> onInitComplete)>;
    // Real seconds, growing (the deadlines above are measured on it).
    using Clock = std::function<double()>;

    // Where "ad_impression" goes: one event with its whole parameter list, straight from the ad
    // service's thread (the measurement service alone takes it). Empty: nowhere.
    using ImpressionSink = std::function<void(const std::string& name, const AnalyticParams& params)>;

    AdsManager(MediationFactory factory, Clock clock, ImpressionSink impressions);
    ~AdsManager() override;
    AdsManager(const AdsManager&) = delete;
    AdsManager& operator=(const AdsManager&) = delete;

    // The instance published by Init, or null.
    static AdsManager* Current();

    // Publishes the instance (also as IAds) and builds the mediation manager.
    void Init();
    // On the main thread, once a frame: runs the service callbacks queued since, then the deadlines.
    void Update();

    Event<>& OnChangeStatusReward() override { return onChangeStatusReward_; }
    Event<>& OnRewardNotAvailableState() override { return onRewardNotAvailableState_; }
    Event<>& OnRewardRequestFailed() override { return onRewardRequestFailed_; }
    void ShowReward(Callback onComplete, Callback onError) override;
    void ShowInterstitial(Callback onComplete, Callback onError) override;
    void ShowBanner() override;
    void HideBanner() override;
    void TryShowRewardAgain() override;
    bool IsAvailableReward() const override;
    bool IsAvailableInterstitial() const override;
    bool IsAvailableBanner() const override;
    ScopedConnection AddWaitChangeStatus(Callback onWaitChange) override;

    bool IsInitialised() const { return manager_ != nullptr; }
    bool IsRewardRequestPending() const { return rewardDeadline_.has_value(); }
    // Seconds until the banner is loaded again after a failure; none while no retry waits.
    std::optional<double> BannerRetryIn() const;

private:
    void CompleteInit();
    // Queues work from a service thread for the next Update.
    void Post(std::function<void()> job);
    void SubscribeHandlers();
    void EndPendingReward();
    void FailLoadBanner();

    MediationFactory factory_;
    Clock clock_;
    ImpressionSink impressions_;
    std::unique_ptr<IAdMediation> built_;  // owned from Init; `manager_` once it initialised
    IAdMediation* manager_ = nullptr;
    IAdBannerView* bannerView_ = nullptr;
    ConnectionSet connections_;  // to the mediation's and the banner's events

    Callback onErrorReward_;
    Callback onCompleteReward_;
    Callback onCompleteInterstitial_;
    Callback onErrorInterstitial_;
    Event<> onChangeStatusReward_;
    Event<> onRewardNotAvailableState_;
    Event<> onRewardRequestFailed_;

    std::optional<double> rewardDeadline_;
    std::optional<double> bannerRetryAt_;
    double bannerRetryDelay_ = BannerFirstRetrySeconds;

    std::mutex queueMutex_;
    std::vector<std::function<void()>> queue_;
};

}  // namespace tt
