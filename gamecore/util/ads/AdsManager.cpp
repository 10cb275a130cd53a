/*
 * Turns the events of an ad service, which may arrive on foreign threads, into callbacks run by
 * Update. Init builds the service, and its completion is queued like most later events;
 * CompleteInit then subscribes the handlers and starts the first banner load. A shown ad or a
 * waiting rewarded request is represented by its stored pair of callbacks, and rewardDeadline_ is
 * set only while a rewarded request waits for an ad to load. Update first runs the queued jobs and
 * then checks the reward and banner deadlines.
 */
#include "gamecore/util/ads/AdsManager.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/Log.h"

namespace tt {

namespace {
AdsManager* published = nullptr;
}  // namespace

AdsManager::AdsManager(MediationFactory factory, Clock clock, ImpressionSink impressions)
    : factory_(std::move(factory)), clock_(std::move(clock)), impressions_(std::move(impressions)) {}

AdsManager::~AdsManager() {
    // The service goes first, so none of its threads calls into a half-destroyed manager.
    built_.reset();
    // Another instance may have published itself since; its pointers are then left alone.
    if (published == this) published = nullptr;
    if (IAds::Current() == this) IAds::SetCurrent(nullptr);
}

AdsManager* AdsManager::Current() {
    return published;
}

void AdsManager::Init() {
    published = this;
    IAds::SetCurrent(this);
    // The completion is queued, not run in place, because the service may report it before the
    // factory has returned and built_ is assigned.
    if (factory_) built_ = factory_([this] { Post([this] { CompleteInit(); }); });
    if (!built_) log::Info("Ads: no ad service, the game runs without ads");
}

void AdsManager::Post(std::function<void()> job) {
    std::lock_guard lock(queueMutex_);
    queue_.push_back(std::move(job));
}

void AdsManager::Update() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(queueMutex_);
        // The jobs are taken out under the lock and run without it, so a job can call Post without
        // deadlocking; what it posts waits for the next Update.
        jobs.swap(queue_);
    }
    for (auto& job : jobs) job();

    const double now = clock_();
    // Tested after the jobs, so an ad whose load was reported in this frame can still be shown by
    // a status listener before the wait is declared over.
    if (rewardDeadline_ && now >= *rewardDeadline_) {
        log::Info("Ads: no rewarded ad within {} s", RewardWaitSeconds);
        EndPendingReward();
    }
    if (bannerRetryAt_ && now >= *bannerRetryAt_ && bannerView_) {
        // Cleared before loading, so one failure leads to one retry; the next failure sets a new
        // time.
        bannerRetryAt_.reset();
        bannerView_->Load();
    }
}

void AdsManager::CompleteInit() {
    // A repeated completion stops here, which keeps the handlers from being subscribed twice.
    if (manager_ || !built_) return;
    manager_ = built_.get();
    SubscribeHandlers();
    bannerView_ = &manager_->BannerView();
    connections_.Add(bannerView_->onFailed.Subscribe([this](const std::string& why) {
        Post([this, why] {
            // Must come before the log line, which dereferences BannerRetryIn: this call is what
            // gives it a value.
            FailLoadBanner();
            log::Info("Ads: the banner failed: {}; next try in {:g} s", why, *BannerRetryIn());
        });
    }));
    connections_.Add(bannerView_->onLoaded.Subscribe([this] {
        Post([this] {
            bannerRetryDelay_ = BannerFirstRetrySeconds;
            bannerRetryAt_.reset();
        });
    }));
    bannerView_->Load();
}

void AdsManager::SubscribeHandlers() {
    // Straight from the callback's thread: analytics takes events from any thread.
    connections_.Add(manager_->onRewardedImpression.Subscribe([this](const AdImpression& impression) {
        // The log line below picks these entries by position, so a change of order here has to be
        // made there too.
        const AnalyticParams params{{"ad_platform", impression.network},
                                    {"ad_format", AdKindName(impression.kind)},
                                    {"currency", "USD"},
                                    {"value", fmt::format("{}", impression.revenue)}};
        log::Info("Ads: ad_impression {} {} {} {}", params[0].second, params[1].second, params[3].second,
                  params[2].second);
        if (impressions_) impressions_("ad_impression", params);
    }));
    connections_.Add(manager_->onRewardedCompleted.Subscribe([this] {
        Post([this] {
            // The callback is moved out and both slots are emptied before it runs, so it can
            // request another ad without losing the new callbacks. A close event queued after the
            // completion then finds no error callback and does nothing.
            Callback onComplete = std::move(onCompleteReward_);
            onCompleteReward_ = nullptr;
            onErrorReward_ = nullptr;
            if (onComplete) onComplete();
        });
    }));
    // Closed without the completion first: the ad was not watched to the end, nothing is paid.
    connections_.Add(manager_->onRewardedClosed.Subscribe([this] {
        Post([this] {
            Callback onError = std::move(onErrorReward_);
            onCompleteReward_ = nullptr;
            onErrorReward_ = nullptr;
            if (onError) onError();
        });
    }));
    connections_.Add(manager_->onRewardedFailedToShow.Subscribe([this](const std::string& why) {
        Post([this, why] {
            log::Info("Ads: the rewarded ad failed to show: {}", why);
            Callback onError = std::move(onErrorReward_);
            onCompleteReward_ = nullptr;
            onErrorReward_ = nullptr;
            if (onError) onError();
        });
    }));
    connections_.Add(
        manager_->onRewardedLoaded.Subscribe([this] { Post([this] { onChangeStatusReward_.Invoke(); }); }));
    connections_.Add(manager_->onRewardedFailedToLoad.Subscribe([this](const std::string&) {
        Post([this] {
            // A failed load ends only a request that is waiting. While an ad is being shown there
            // is no deadline, so its callbacks stay in place.
            if (rewardDeadline_) EndPendingReward();
        });
    }));
    connections_.Add(manager_->onInterstitialClosed.Subscribe([this] {
        Post([this] {
            Callback onComplete = std::move(onCompleteInterstitial_);
            onCompleteInterstitial_ = nullptr;
            onErrorInterstitial_ = nullptr;
            if (onComplete) onComplete();
        });
    }));
    // Shared by load and show failures. When ShowInterstitial has already reported completion and
    // started a load for later, a failure of that load finds both slots empty and is only logged.
    auto interstitialError = [this](const std::string& why) {
        Post([this, why] {
            log::Info("Ads: interstitial: {}", why);
            Callback onError = std::move(onErrorInterstitial_);
            onCompleteInterstitial_ = nullptr;
            onErrorInterstitial_ = nullptr;
            if (onError) onError();
        });
    };
    connections_.Add(manager_->onInterstitialFailedToLoad.Subscribe(
        [interstitialError](int code, const std::string& message) {
            interstitialError(fmt::format("failed to load ({}): {}", code, message));
        }));
    connections_.Add(manager_->onInterstitialFailedToShow.Subscribe(
        [interstitialError](const std::string& why) { interstitialError("failed to show: " + why); }));
}

void AdsManager::ShowInterstitial(Callback onComplete, Callback onError) {
    // A new request drops the callbacks of the previous one without running them.
    onCompleteInterstitial_ = nullptr;
    onErrorInterstitial_ = nullptr;
    if (IsAvailableInterstitial()) {
        onCompleteInterstitial_ = std::move(onComplete);
        onErrorInterstitial_ = std::move(onError);
        manager_->ShowAd(AdKind::Interstitial);
        return;
    }
    // Not ready counts as shown; a later request may find one.
    if (onComplete) onComplete();
    if (manager_) manager_->LoadAd(AdKind::Interstitial);
}

void AdsManager::ShowReward(Callback onComplete, Callback onError) {
    onCompleteReward_ = nullptr;
    onErrorReward_ = nullptr;
    rewardDeadline_.reset();
    // Before initialisation a request fails at once, with no waiting period and no event raised.
    if (!manager_) {
        if (onError) onError();
        return;
    }
    onCompleteReward_ = std::move(onComplete);
    onErrorReward_ = std::move(onError);
    if (IsAvailableReward()) {
        manager_->ShowAd(AdKind::Rewarded);
        return;
    }
    // Held until the ad loads (TryShowRewardAgain), the load fails or the wait runs out.
    rewardDeadline_ = clock_() + RewardWaitSeconds;
    // The deadline is already set here, so a listener that asks IsRewardRequestPending gets true.
    onRewardNotAvailableState_.Invoke();
    manager_->LoadAd(AdKind::Rewarded);
}

void AdsManager::TryShowRewardAgain() {
    if (!manager_ || !onCompleteReward_ || !rewardDeadline_ || !IsAvailableReward()) return;
    // From here the request belongs to the shown ad. With the deadline left set, Update would end
    // it with an error while the ad is still playing.
    rewardDeadline_.reset();
    manager_->ShowAd(AdKind::Rewarded);
}

void AdsManager::EndPendingReward() {
    rewardDeadline_.reset();
    Callback onError = std::move(onErrorReward_);
    // The slots are emptied before the event and the error callback run, so either may start a new
    // request that survives this method.
    onCompleteReward_ = nullptr;
    onErrorReward_ = nullptr;
    onRewardRequestFailed_.Invoke();
    if (onError) onError();
}

void AdsManager::FailLoadBanner() {
    // Successive failures wait 2, 4, 8 and so on up to 256 seconds, then 300 each time, until a
    // loaded banner sets the delay back to 2.
    bannerRetryAt_ = clock_() + bannerRetryDelay_;
    bannerRetryDelay_ = std::min(bannerRetryDelay_ * 2, BannerMaxRetrySeconds);
}

std::optional<double> AdsManager::BannerRetryIn() const {
    if (!bannerRetryAt_) return std::nullopt;
    // Zero or negative when the retry is due but Update has not yet run it.
    return *bannerRetryAt_ - clock_();
}

void AdsManager::ShowBanner() {
    if (bannerView_) bannerView_->SetActive(true);
}

void AdsManager::HideBanner() {
    if (bannerView_) bannerView_->SetActive(false);
}

bool AdsManager::IsAvailableReward() const {
    return manager_ && manager_->IsReadyAd(AdKind::Rewarded);
}

bool AdsManager::IsAvailableInterstitial() const {
    return manager_ && manager_->IsReadyAd(AdKind::Interstitial);
}

bool AdsManager::IsAvailableBanner() const {
    return bannerView_ && bannerView_->IsReady();
}

ScopedConnection AdsManager::AddWaitChangeStatus(Callback onWaitChange) {
    return onChangeStatusReward_.Subscribe(std::move(onWaitChange));
}

}  // namespace tt
