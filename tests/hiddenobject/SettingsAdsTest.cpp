/*
 * Runs the settings, ads, tutorial and notification entities of a started player and checks what
 * they do at once and what a restart brings back. The fixture installs a fake ads service as the
 * process-wide current one, which the ads entity then reaches while its tests run. The fake
 * answers inside the call and counts the requests, so a test can tell an ad that was really
 * requested from one the entity settled by itself. Tests that change packaged data or the current
 * service do so before starting the player.
 */
#include <gtest/gtest.h>

#include "ModelTestSupport.h"
#include "gamecore/model/ads/AdsEntity.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/notifications/NotificationEntity.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/model/tutorial/TutorialEntity.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/util/vibrations/VibrationData.h"

namespace tt {
namespace {

constexpr EnumID Gold = CurrencyTypeReserved::GoldReserved;

// An ads service that shows every ad at once, or fails it.
class InstantAds final : public IAds {
public:
    // Nothing in these tests raises the three events; they exist so that subscribers have
    // something to connect to.
    Event<>& OnChangeStatusReward() override { return changeStatus; }
    Event<>& OnRewardNotAvailableState() override { return notAvailable; }
    Event<>& OnRewardRequestFailed() override { return requestFailed; }
    // Exactly one of the two callbacks runs, before this returns, and either may be empty. The
    // counter goes up first, so a failed ad is counted as a request too.
    void ShowReward(Callback onComplete, Callback onError) override {
        ++rewardedShown;
        if (fail) {
            if (onError) onError();
        } else if (onComplete) {
            onComplete();
        }
    }
    // `fail` has no effect here: an interstitial that reaches this service completes every time.
    void ShowInterstitial(Callback onComplete, Callback) override {
        ++interstitialsShown;
        if (onComplete) onComplete();
    }
    void ShowBanner() override { ++bannerShows; }
    void HideBanner() override {}
    void TryShowRewardAgain() override {}
    // Availability is constant, so when the entity answers false while this service is set, the
    // answer comes from the entity's own state.
    bool IsAvailableReward() const override { return true; }
    bool IsAvailableInterstitial() const override { return true; }
    bool IsAvailableBanner() const override { return true; }
    ScopedConnection AddWaitChangeStatus(Callback action) override {
        return changeStatus.Subscribe(std::move(action));
    }

    Event<> changeStatus, notAvailable, requestFailed;
    bool fail = false;
    int rewardedShown = 0, interstitialsShown = 0, bannerShows = 0;
};

class SettingsAdsTest : public test::ModelTest {
protected:
    // Members are built before this body runs, so the registered pointer refers to a finished
    // object. The destructor's body clears it before `ads` is destroyed, leaving no dangling
    // pointer for the next test.
    SettingsAdsTest() { IAds::SetCurrent(&ads); }
    ~SettingsAdsTest() override { IAds::SetCurrent(nullptr); }
    InstantAds ads;
};

TEST_F(SettingsAdsTest, AFirstStartHasEverythingOnAndARestoreWithoutItemsTurnsItOff) {
    ConnectionSet connections;
    auto run = Start();
    auto& settings = run->Entity<SettingsEntity>();
    EXPECT_EQ(settings.GetId(), 664321);
    // The save group's name is derived from the id: 664321 gives `entity_664321`. Changing the id
    // therefore changes the name too.
    EXPECT_EQ(settings.NameSaveGroup(), "entity_664321");
    EXPECT_TRUE(settings.IsVibro());
    EXPECT_TRUE(settings.IsNotification());
    EXPECT_FLOAT_EQ(settings.SoundVolume(), 1);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 1);
    EXPECT_TRUE(VibrationData::IsOn());

    int sound = 0, music = 0;
    // Subscribed after the start, so the counters see just the notifications of the restore below.
    connections.Add(settings.onChangeVolumeSound.Subscribe([&] { ++sound; }));
    connections.Add(settings.onChangeVolumeMusic.Subscribe([&] { ++music; }));
    // A group without items is not treated as a first start: the switches fall to false and the
    // volumes to 0, and each volume event fires once.
    SaveItemsGroup empty(settings);
    settings.ProcessRestore(empty);
    EXPECT_FALSE(settings.IsVibro());
    EXPECT_FALSE(settings.IsNotification());
    EXPECT_FLOAT_EQ(settings.SoundVolume(), 0);
    EXPECT_FLOAT_EQ(settings.MusicVolume(), 0);
    EXPECT_EQ(sound, 1);
    EXPECT_EQ(music, 1);
}

TEST_F(SettingsAdsTest, VibrationFollowsTheSettingAcrossRestarts) {
    auto run = Start();
    run->Entity<SettingsEntity>().UpdateVibro(false);
    run->Entity<SettingsEntity>().UpdateSoundVolume(0.5f);
    EXPECT_FALSE(VibrationData::IsOn());
    // The flag is static and would keep its false across the restart anyway. Setting it to true
    // first means the false below can only come from the restored setting.
    VibrationData::SetIsOn(true);
    run = Restart(std::move(run));
    EXPECT_FALSE(VibrationData::IsOn());
    EXPECT_FLOAT_EQ(run->Entity<SettingsEntity>().SoundVolume(), 0.5f);
    // Turns the process-wide flag on again, since it outlives this test.
    run->Entity<SettingsEntity>().UpdateVibro(true);
}

TEST_F(SettingsAdsTest, InterstitialsStopAfterTheNoAdsPurchaseButRewardedAdsDoNot) {
    ConnectionSet connections;
    auto run = Start();
    auto& entity = run->Entity<AdsEntity>();
    int onDisable = 0;
    connections.Add(entity.onDisableAds.Subscribe([&] { ++onDisable; }));
    entity.ShowBanner();
    EXPECT_TRUE(entity.IsBannerShowed());
    EXPECT_TRUE(entity.IsAvailableInterstitial());
    entity.DisableAds();
    EXPECT_EQ(onDisable, 1);
    EXPECT_FALSE(entity.IsBannerShowed());
    EXPECT_FALSE(entity.IsAvailableInterstitial());
    EXPECT_FALSE(entity.IsAvailableBanner());
    EXPECT_TRUE(entity.IsAvailableReward());

    int completed = 0;
    // With ads disabled the caller still gets its completion, so its flow goes on, but the service
    // is never asked and its counter stays at 0.
    entity.ShowInterstitial([&] { ++completed; }, {});
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(ads.interstitialsShown, 0);
    entity.ShowBanner();
    // The single show is the one from before the purchase; the second request did not reach the
    // service.
    EXPECT_EQ(ads.bannerShows, 1);
    entity.ShowReward([&] { ++completed; }, {});
    EXPECT_EQ(completed, 2);
    EXPECT_EQ(ads.rewardedShown, 1);
}

TEST_F(SettingsAdsTest, EveryWatchedRewardedAdCountsAndSkipsTheComingResume) {
    auto run = Start();
    auto& entity = run->Entity<AdsEntity>();
    // Each round saves, watches an ad, adds one coin without saving and resumes. Two rounds show
    // that every ad arms the skip anew. Starting from 300 coins, the rounds end at 301 and 302.
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(run->player->GetSaveWorker().SaveAll());
        entity.ShowRewardWithPlace({}, EnumID(0), {});
        // The return from the ad is not a real pause: the resume does not re-read the save.
        run->player->Add(mpz_class(1), Gold, -1);
        run->player->RestoreState(5000);
        EXPECT_EQ(run->player->GetValue(Gold, -1), 301 + i) << "the unsaved coin survives the resume";
    }
    EXPECT_EQ(entity.CountShow(), 2);
    // A real resume reads the save again.
    ASSERT_TRUE(run->player->GetSaveWorker().SaveAll());
    // No ad came before this resume. The save holds 302, the added coin makes 303, and reading the
    // save again brings it back to 302.
    run->player->Add(mpz_class(1), Gold, -1);
    run->player->RestoreState(5000);
    EXPECT_EQ(run->player->GetValue(Gold, -1), 302);
    const auto watched = run->analytics.Named("watch_ads");
    ASSERT_EQ(watched.size(), 2u);
    // The place was passed as id 0, and the event reports it by name.
    EXPECT_EQ(watched[0].Param("place"), "TimeAdd");

    // A failed ad runs the error callback and leaves the count at 2, which is also the number that
    // returns after the restart.
    ads.fail = true;
    int errors = 0;
    entity.ShowReward({}, [&] { ++errors; });
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(entity.CountShow(), 2);
    run = Restart(std::move(run));
    EXPECT_EQ(run->Entity<AdsEntity>().CountShow(), 2);
}

TEST_F(SettingsAdsTest, TheShopsFreeCoinsWaitForTheirTime) {
    ConnectionSet connections;
    // Set before the start, so the entity works with a wait of 120 seconds.
    data.adsData->rewardWaitTime = 120;
    auto run = Start();
    auto& entity = run->Entity<AdsEntity>();
    std::vector<std::int64_t> left;
    int done = 0;
    connections.Add(
        entity.onTickRewardTime.Subscribe([&](std::int64_t seconds) { left.push_back(seconds); }));
    connections.Add(entity.onCompleteRewardTime.Subscribe([&] { ++done; }));
    entity.SetAvailableRewardGet();
    // Pays the reward on top of the starting 300 coins and begins the wait, during which the
    // reward cannot be taken again.
    entity.AddReward();
    EXPECT_EQ(run->player->GetValue(Gold, -1), 300 + entity.Reward());
    EXPECT_FALSE(entity.IsAvailableRewardGet());
    run->Seconds(30);
    EXPECT_TRUE(entity.IsRunRewardTime());
    // 120 - 30 = 90 seconds are left at the last tick.
    EXPECT_EQ(left.back(), 90);
    // The 60 seconds away count towards the wait: 90 - 60 = 30 remain, so it is still running. The
    // 31 seconds that follow take it past its end.
    run = Restart(std::move(run), 60);
    EXPECT_TRUE(run->Entity<AdsEntity>().IsRunRewardTime());
    run->Seconds(31);
    EXPECT_FALSE(run->Entity<AdsEntity>().IsRunRewardTime());
}

TEST_F(SettingsAdsTest, WithoutAnAdsServiceRewardsArePaidAtOnceAndInterstitialsFail) {
    // Replaces the fake from the fixture with no service at all before the player starts.
    IAds::SetCurrent(nullptr);
    auto run = Start();
    auto& entity = run->Entity<AdsEntity>();
    int completed = 0, errors = 0;
    entity.ShowReward([&] { ++completed; }, [&] { ++errors; });
    entity.ShowInterstitial([&] { ++completed; }, [&] { ++errors; });
    // The one completion is the reward's and the one error is the interstitial's. The reward is
    // granted even though the entity reports none available.
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(errors, 1);
    EXPECT_FALSE(entity.IsAvailableReward());
}

TEST_F(SettingsAdsTest, TutorialProgressIsSaved) {
    // The tutorial entity is added by the test itself, so the restart has to add it again for the
    // saved progress to have an entity to return to.
    auto run = Start([](GamePlayer& player) { player.AddEntity(std::make_unique<TutorialEntity>()); });
    auto& tutorial = run->Entity<TutorialEntity>();
    tutorial.SetCurrentStep("step-3");
    tutorial.ActivateArrowPoint(true);
    tutorial.CompleteTutorial();
    run = Restart(std::move(run), 0,
                  [](GamePlayer& player) { player.AddEntity(std::make_unique<TutorialEntity>()); });
    auto& restored = run->Entity<TutorialEntity>();
    EXPECT_EQ(restored.CurrentStep(), "step-3");
    EXPECT_TRUE(restored.IsActivateArrowPoint());
    EXPECT_TRUE(restored.IsComplete());
    // A tutorial restored as complete has no work left to process.
    EXPECT_FALSE(restored.ProcessWork());
}

TEST_F(SettingsAdsTest, NotificationsByKind) {
    auto run = Start();
    const auto& notifications = run->Entity<NotificationEntity>();
    // A copy, not a reference: the `push_back` below may move the list's elements and would leave
    // a reference dangling.
    const NotificationPropertiesSet first = data.notificationData->notifications.at(0);
    EXPECT_EQ(notifications.GetNotificationProperties(first.notificationId), first);
    // An unknown id yields a default-constructed set.
    EXPECT_EQ(notifications.GetNotificationProperties(EnumID(424242)), NotificationPropertiesSet{});
    EXPECT_EQ(notifications.TimeDelay(), data.notificationData->timeDelayInSeconds);

    test::LogCatcher logs;
    NotificationEntity twice;
    NotificationPropertiesSet repeated = first;
    // The repeated entry keeps the id but differs in its title, so the comparison below can tell
    // which of the two was kept: the first one, with an error logged for the other.
    repeated.titleKey = "other";
    data.notificationData->notifications.push_back(repeated);
    twice.InjectData(*data.notificationData);
    EXPECT_EQ(twice.GetNotificationProperties(first.notificationId), first);
    EXPECT_TRUE(logs.Contains(log::Level::Error, "listed twice"));
}

}  // namespace
}  // namespace tt
