// The ads manager over a scripted mediation service: callbacks on the main thread and once each,
// the pending rewarded request and its time-out, interstitials that are not ready, the banner's
// growing retry delay and the impression event.
#include <gtest/gtest.h>

#include <set>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "gamecore/screensystem/ScreenRoot.h"
#include "gamecore/util/ads/AdsManager.h"

namespace tt {
namespace {

// A mediation service whose ads are ready when the test says so; it records what it was asked.
class ScriptedMediation final : public IAdMediation, public IAdBannerView {
public:
    bool IsReadyAd(AdKind kind) const override { return ready.count(kind) > 0; }
    void LoadAd(AdKind kind) override { loads.push_back(kind); }
    // Showing uses the ad up, so a test must insert the kind again before a second show. No event
    // is raised here: the test invokes closed, completed or failed itself, in the order it wants
    // to try.
    void ShowAd(AdKind kind) override {
        shows.push_back(kind);
        ready.erase(kind);
    }
    // One object plays both roles, so tests raise the banner's onLoaded and onFailed through the
    // same service pointer as the rewarded and interstitial events.
    IAdBannerView& BannerView() override { return *this; }

    void Load() override { ++bannerLoads; }
    void SetActive(bool active) override { bannerActive = active; }
    bool IsReady() const override { return bannerReady; }

    std::set<AdKind> ready;
    std::vector<AdKind> loads;
    std::vector<AdKind> shows;
    int bannerLoads = 0;
    bool bannerActive = false;
    bool bannerReady = false;
};

class RecordingAnalytics final : public IAnalytic {
public:
    void Init() override {}
    // Stored with empty parameters, so both overloads land in one list in the order they were
    // sent.
    void SendEvent(const std::string& name) override { events.push_back({name, {}}); }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SendEvent(const std::string& name, const AnalyticParams& params) override {
        events.push_back({name, params});
    }
    void ForceSend() override {}
    std::vector<std::pair<std::string, AnalyticParams>> events;
};

// Holds a manager wired to a scripted service, a hand-moved clock and a recording event sink.
// Tests raise service events, call Step to let the manager handle them, and then read the
// counters.
class AdsManagerTest : public ::testing::Test {
protected:
    AdsManagerTest() {
        ads = std::make_unique<AdsManager>(
            [this](std::function<void()> onInit) {
                auto mediation = std::make_unique<ScriptedMediation>();
                // Ownership goes to the manager with the return; this raw pointer is only for
                // steering the service and dangles once the manager is gone.
                service = mediation.get();
                initComplete = std::move(onInit);
                return mediation;
            },
            [this] { return now; },
            [this](const std::string& name, const AnalyticParams& params) {
                analytics.SendEvent(name, params);
            });
        ads->Init();
        // Stands for the service reporting that it is ready. The factory must have stored the
        // callback by now, and the Update after it lets the manager act on the report before any
        // test body starts.
        initComplete();
        ads->Update();
    }

    // Something the service does, from a thread of its own, as a real one may.
    void FromServiceThread(const std::function<void()>& action) { std::thread(action).join(); }
    // The clock moves first, so the Update sees the new time. With no argument it only delivers
    // queued events, which separates what an event causes from what waiting causes.
    void Step(double seconds = 0) {
        now += seconds;
        ads->Update();
    }

    // In seconds, and changed by Step alone, so the time-outs and delays below can be checked to
    // the exact moment.
    double now = 100;
    RecordingAnalytics analytics;
    ScriptedMediation* service = nullptr;
    std::function<void()> initComplete;
    // Declared after the clock and the analytics that its lambdas use, so it is destroyed before
    // them.
    std::unique_ptr<AdsManager> ads;
    int completed = 0, failed = 0, completed2 = 0, failed2 = 0;
    IAds::Callback onComplete = [this] { ++completed; };
    IAds::Callback onError = [this] { ++failed; };
};

TEST_F(AdsManagerTest, PublishesItselfAndLoadsTheBannerOnceInitialised) {
    EXPECT_EQ(IAds::Current(), ads.get());
    EXPECT_EQ(AdsManager::Current(), ads.get());
    EXPECT_TRUE(ads->IsInitialised());
    EXPECT_EQ(service->bannerLoads, 1);
    // From here on service must not be used: the mediation was handed over to the manager.
    ads.reset();
    EXPECT_EQ(IAds::Current(), nullptr);
}

TEST_F(AdsManagerTest, ServiceCallbacksRunOnTheMainThreadAtTheNextUpdateAndOnce) {
    service->ready.insert(AdKind::Rewarded);
    const auto mainThread = std::this_thread::get_id();
    std::thread::id ranOn;
    ads->ShowReward([&] { ++completed, ranOn = std::this_thread::get_id(); }, onError);
    ASSERT_EQ(service->shows, std::vector<AdKind>{AdKind::Rewarded});

    // The helper joins its thread, so the event has been fully raised when the next line reads the
    // counter, and a count of 0 is not a matter of timing.
    FromServiceThread([&] { service->onRewardedCompleted.Invoke(); });
    EXPECT_EQ(completed, 0) << "nothing runs on the service's thread";
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ranOn, mainThread);

    // A second report of the same ad, and the close that follows it, pay nothing more.
    FromServiceThread([&] {
        service->onRewardedCompleted.Invoke();
        service->onRewardedClosed.Invoke();
        service->onRewardedFailedToShow.Invoke("late");
    });
    Step();
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0) << "a watched ad leaves no error callback behind";
}

TEST_F(AdsManagerTest, ARewardedAdClosedBeforeItsEndPaysNothing) {
    service->ready.insert(AdKind::Rewarded);
    ads->ShowReward(onComplete, onError);
    // Closed with no completed event before it: that order alone marks the ad as not watched to
    // the end, so the caller gets the error callback.
    service->onRewardedClosed.Invoke();
    Step();
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(failed, 1);
}

TEST_F(AdsManagerTest, ARequestWithoutAReadyAdWaitsForTheLoadThenShowsItOnce) {
    int notAvailable = 0;
    ConnectionSet connections;
    connections.Add(ads->OnRewardNotAvailableState().Subscribe([&] { ++notAvailable; }));
    // What the screen root does with the waiting overlay.
    connections.Add(ads->OnChangeStatusReward().Subscribe([&] { ads->TryShowRewardAgain(); }));

    ads->ShowReward(onComplete, onError);
    EXPECT_EQ(notAvailable, 1);
    EXPECT_EQ(service->loads, std::vector<AdKind>{AdKind::Rewarded});
    EXPECT_TRUE(service->shows.empty());
    EXPECT_TRUE(ads->IsRewardRequestPending());

    // Made ready before the event is raised, because the retry it sets off asks the service
    // whether an ad is there.
    service->ready.insert(AdKind::Rewarded);
    FromServiceThread([&] { service->onRewardedLoaded.Invoke(); });
    // The Update delivers the load report, which raises OnChangeStatusReward; the subscriber above
    // calls TryShowRewardAgain, and that shows the ad.
    Step(3);
    EXPECT_EQ(service->shows, std::vector<AdKind>{AdKind::Rewarded});
    EXPECT_FALSE(ads->IsRewardRequestPending());
    service->onRewardedCompleted.Invoke();
    Step(20);  // far past the wait: the shown ad is not ended by it
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(failed, 0);
}

TEST_F(AdsManagerTest, TwoRequestsInARowKeepOnlyTheSecondCallersCallbacks) {
    ads->ShowReward(onComplete, onError);
    ads->ShowReward([this] { ++completed2; }, [this] { ++failed2; });
    service->ready.insert(AdKind::Rewarded);
    // Called directly here, in place of a load event, as no subscriber is connected in this test.
    ads->TryShowRewardAgain();
    service->onRewardedCompleted.Invoke();
    Step();
    // The replaced caller hears nothing at all, not even an error.
    EXPECT_EQ(completed + failed, 0);
    EXPECT_EQ(completed2, 1);
}

TEST_F(AdsManagerTest, AWaitingRequestEndsWithItsErrorAfterTheWaitOrWhenTheLoadFails) {
    int requestFailed = 0;
    ConnectionSet connections;
    connections.Add(ads->OnRewardRequestFailed().Subscribe([&] { ++requestFailed; }));
    ads->ShowReward(onComplete, onError);
    Step(AdsManager::RewardWaitSeconds - 0.5);
    EXPECT_EQ(failed, 0);
    // Together the two steps make exactly RewardWaitSeconds, so the request must end when the wait
    // is reached, not only once it is passed.
    Step(0.5);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(requestFailed, 1);
    // An ad loading afterwards does not show for the ended request.
    service->ready.insert(AdKind::Rewarded);
    ads->TryShowRewardAgain();
    Step(30);
    EXPECT_TRUE(service->shows.empty());
    EXPECT_EQ(failed, 1);

    // The ad made ready above was never shown and would still be there; without this the next
    // request would show it at once instead of waiting.
    service->ready.clear();
    ads->ShowReward(onComplete, onError);
    service->onRewardedFailedToLoad.Invoke("no fill");
    // No time passes in this step, so the second error can only come from the failed load and not
    // from the time-out.
    Step();
    EXPECT_EQ(failed, 2) << "a failed load ends the wait at once";
    EXPECT_EQ(requestFailed, 2);
    EXPECT_EQ(completed, 0);
}

TEST_F(AdsManagerTest, InterstitialsThatAreNotReadyCountAsShownAndAskForALoad) {
    ads->ShowInterstitial(onComplete, onError);
    // Checked without a Step: an interstitial that cannot be shown completes inside the call, so
    // the caller's flow is not held up.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(service->loads, std::vector<AdKind>{AdKind::Interstitial});

    service->ready.insert(AdKind::Interstitial);
    ads->ShowInterstitial(onComplete, onError);
    EXPECT_EQ(service->shows, std::vector<AdKind>{AdKind::Interstitial});
    // Still 1: with a real ad on screen the callback waits for the close, which is delivered by
    // the Step below.
    EXPECT_EQ(completed, 1);
    FromServiceThread([&] { service->onInterstitialClosed.Invoke(); });
    Step();
    EXPECT_EQ(completed, 2);

    service->ready.insert(AdKind::Interstitial);
    ads->ShowInterstitial(onComplete, onError);
    service->onInterstitialFailedToShow.Invoke("gone");
    // A second failure report for the same request; the count of 1 below shows that the error
    // callback runs once for both.
    service->onInterstitialFailedToLoad.Invoke(3, "no fill");
    Step();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 2);
}

TEST_F(AdsManagerTest, WithoutAServiceRewardedRequestsFailAndInterstitialsCompleteAtOnce) {
    // The factory returns null, which is how a build or platform without ads looks to the manager.
    // The event sink is null too, and the clock stands still at 0, so no time-out can explain the
    // failed request.
    AdsManager offline([](std::function<void()>) { return nullptr; }, [] { return 0.0; }, nullptr);
    offline.Init();
    int notAvailable = 0;
    ConnectionSet connections;
    connections.Add(offline.OnRewardNotAvailableState().Subscribe([&] { ++notAvailable; }));
    offline.ShowReward(onComplete, onError);
    offline.ShowInterstitial(onComplete, onError);
    offline.Update();
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(notAvailable, 0) << "no waiting overlay for a request that already failed";
    EXPECT_FALSE(offline.IsAvailableReward());
    EXPECT_FALSE(offline.IsAvailableInterstitial());
    EXPECT_FALSE(offline.IsAvailableBanner());
}

TEST_F(AdsManagerTest, AFailingBannerIsLoadedAgainAfterDelaysThatDoubleUpToFiveMinutes) {
    // Each delay is twice the last until 256; the next would be 512 and is cut to 300, where it
    // stays.
    const std::vector<double> expected{2, 4, 8, 16, 32, 64, 128, 256, 300, 300};
    for (double delay : expected) {
        const int loadsBefore = service->bannerLoads;
        service->onFailed.Invoke("no fill");
        // Delivers the failure with the clock unmoved, so the delay starts at the current time and
        // BannerRetryIn still shows it whole.
        Step();
        ASSERT_TRUE(ads->BannerRetryIn().has_value());
        EXPECT_DOUBLE_EQ(*ads->BannerRetryIn(), delay);
        // Stops a quarter second short: for the first delay 1.75 s pass with no load, then the
        // last 0.25 s brings it. Quarters are exact in binary, so the sum hits the limit without
        // rounding.
        Step(delay - 0.25);
        EXPECT_EQ(service->bannerLoads, loadsBefore) << "before " << delay << " s";
        Step(0.25);
        EXPECT_EQ(service->bannerLoads, loadsBefore + 1) << "at " << delay << " s";
    }
    // A banner that loads starts the delays again.
    service->onLoaded.Invoke();
    // Both events wait for the one Step below and are handled in the order raised: the load clears
    // the count, then the failure starts again at 2 instead of 300.
    service->onFailed.Invoke("no fill");
    Step();
    EXPECT_DOUBLE_EQ(*ads->BannerRetryIn(), 2);
}

TEST_F(AdsManagerTest, TheBannerFollowsShowAndHide) {
    // The view is switched on although bannerReady is still false, so showing does not depend on a
    // loaded banner.
    ads->ShowBanner();
    EXPECT_TRUE(service->bannerActive);
    ads->HideBanner();
    EXPECT_FALSE(service->bannerActive);
    service->bannerReady = true;
    EXPECT_TRUE(ads->IsAvailableBanner());
}

TEST_F(AdsManagerTest, ARewardedImpressionSendsItsRevenueWithTheFourParameters) {
    // No Step follows, so the event reaches the analytics on the service's own thread. The join
    // inside the helper makes the list readable afterwards.
    FromServiceThread([&] {
        service->onRewardedImpression.Invoke({"sandbox", AdKind::Rewarded, 0.0125, "USD"});
    });
    ASSERT_EQ(analytics.events.size(), 1u) << "sent at once, not queued";
    EXPECT_EQ(analytics.events[0].first, "ad_impression");
    const AnalyticParams expected{
        {"ad_platform", "sandbox"}, {"ad_format", "rewarded"}, {"currency", "USD"}, {"value", "0.0125"}};
    EXPECT_EQ(analytics.events[0].second, expected);
}

// The screen root's waiting overlay: up while a request waits, gone when the ad shows; when none
// comes, the "no ad" notice for a moment instead.
TEST_F(AdsManagerTest, TheScreenRootShowsTheWaitThenTheAdOrANoticeThatNoneCame) {
    SceneManager::Reset();
    Time::Reset();
    Time::SetFixedStep(100);
    GameObject* object = GameObject::Create("Canvas");
    // Kept inactive until its fields are set, so that the component does not start with the
    // overlay and the notice still null.
    object->SetActive(false);
    ScreenRoot& root = object->AddComponent<ScreenRoot>();
    root.loadingAds = GameObject::Create("LoadingAds", object);
    root.noAdsNotice = GameObject::Create("NoAdsNotice", object);
    root.loadingAds->SetActive(false);
    root.noAdsNotice->SetActive(false);
    object->SetActive(true);

    ads->ShowReward(onComplete, onError);
    EXPECT_TRUE(root.loadingAds->ActiveSelf());
    service->ready.insert(AdKind::Rewarded);
    // Goes the whole way round: load report, status change, the root's retry, then the ad shown
    // and the overlay hidden.
    service->onRewardedLoaded.Invoke();
    Step();
    EXPECT_FALSE(root.loadingAds->ActiveSelf());
    EXPECT_EQ(service->shows, std::vector<AdKind>{AdKind::Rewarded}) << "the overlay asked for the ad again";

    // The first show used the ready ad up, so this request has to wait again.
    ads->ShowReward(onComplete, onError);
    EXPECT_TRUE(root.loadingAds->ActiveSelf());
    Step(AdsManager::RewardWaitSeconds);
    EXPECT_EQ(failed, 1);
    EXPECT_FALSE(root.loadingAds->ActiveSelf());
    EXPECT_TRUE(root.noAdsNotice->ActiveSelf());
    // 25 frames of 100 ms give the notice 2.5 s in which to go.
    for (int frame = 0; frame < 25; ++frame) World::RunFrame(100);
    EXPECT_FALSE(root.noAdsNotice->ActiveSelf()) << "the notice goes after a moment";
    SceneManager::Reset();
}

}  // namespace
}  // namespace tt
