// The start-up goes on when the remote configuration never answers.
#include <gtest/gtest.h>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <vector>

#include "gamecore/data/MainGameData.h"
#include "gamecore/data/loader/StartupServices.h"
#include "gamecore/settings/GameSettings.h"
#include "tests/gamecore/RemoteTestSupport.h"
#include "tests/online/LoopbackServer.h"

namespace tt {
namespace {

TEST(StartupServices, SilentConfigurationServiceIsGivenUpForTheStoredValues) {
    testing_support::TempFolder dir("startup_services");
    // The value to fall back on: 40 is what the reward must read once the service has been given
    // up.
    testing_support::ServiceWithStoredValues(dir.Path(), {{"reward_ad", "40"}});

    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
    testing_support::LoopbackServer server;
    server.Routes().Post(R"(/v1/projects/([^/]+)/namespaces/firebase:fetch)",
                         [&](const httplib::Request&, httplib::Response&) {
                             // Holds the request open without answering until the test sets the
                             // flag, so the service is reachable but silent.
                             std::unique_lock lock(mutex);
                             released.wait(lock, [&] { return isReleased; });
                         });
    server.Start();

    MainGameData data;
    data.Load(MainGameData::PackagedDataDir());
    // Longer than the 50 ms wait limit below, so it is the start-up's own limit that ends the wait
    // and not the fetch giving up.
    data.RemoteConfig().fetchTimeoutMs = 200;
    auto locale = LocaleData::Load(LocaleData::SavePath());
    GameSettings settings;
    settings.services.remoteConfig.url = server.Url();
    std::vector<std::function<void()>> mainThread;
    std::mutex queue;
    // Locked because work may be posted from another thread. Nothing here runs the queue, so the
    // outcome below comes about without any posted work.
    auto poster = [&](std::function<void()> work) {
        std::lock_guard lock(queue);
        mainThread.push_back(std::move(work));
    };
    testing_support::LogLines log;
    {
        StartupServices services(data, *locale, settings, dir.Path(), poster, LocaleServices{},
                                 StartupWaitLimits{.remoteConfigMs = 50, .textsMs = 50, .timeMs = 50});
        services.Start(0);
        // Marked by hand, so only the remote configuration is left to wait for.
        services.Wait().MarkReady(StartupWait::Service::Time);
        EXPECT_TRUE(
            services.Wait().IsReady(StartupWait::Service::Texts));  // no database: packaged texts at once
        // Time is passed in, not measured: started at 0 with a limit of 50, the wait still holds
        // at 49 and ends at exactly 50.
        EXPECT_FALSE(services.Update(49));
        EXPECT_TRUE(services.Update(50));
        EXPECT_TRUE(services.Wait().HasTimedOut(StartupWait::Service::RemoteConfig));
        EXPECT_EQ(data.GetAdsData()->Reward(), 40);
        EXPECT_EQ(log.Count(log::Level::Warning, {"remote configuration did not answer within 50 ms"}), 1);
    }
    {
        // The services were destroyed while the request was still unanswered. The handler waits
        // without a limit and uses this test's locals, so it is let go before the server stops.
        std::lock_guard lock(mutex);
        isReleased = true;
    }
    released.notify_all();
    server.Stop();
}

}  // namespace
}  // namespace tt
