// The remote configuration fetch over its REST protocol against a loopback server: the answer
// that works, every way a fetch fails, the cache expiration and the values kept between launches.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <thread>

#include "gamecore/data/MainGameData.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "tests/gamecore/RemoteTestSupport.h"
#include "tests/net/Loopback.h"
#include "tests/online/LoopbackServer.h"

namespace tt {
namespace {

using nlohmann::json;
using testing_support::LogLines;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

// Launches made by one test share the folder, the server and the clock, so values stored by the
// first can be found by the next.
class RemoteFetch : public ::testing::Test {
protected:
    RemoteFetch() : dir("remote_fetch") {}

    ~RemoteFetch() override {
        // Handlers parked by Hang must be let go first, because Stop waits for the server thread
        // to end.
        Release();
        server.Stop();
    }

    // Answers every fetch with `body` and `status`, counting the requests.
    void Answer(int status, std::string body) {
        // The pattern accepts any project name. The path is recorded so that a test can check
        // which one was sent.
        server.Routes().Post(R"(/v1/projects/([^/]+)/namespaces/firebase:fetch)",
                             [this, status, body](const httplib::Request& req, httplib::Response& res) {
                                 ++requests;
                                 lastPath = req.path;
                                 lastBody = req.body;
                                 res.status = status;
                                 res.set_content(body, "application/json");
                             });
        server.Start();
    }
    // Never answers until the test ends.
    void Hang() {
        server.Routes().Post(R"(/v1/projects/([^/]+)/namespaces/firebase:fetch)",
                             [this](const httplib::Request&, httplib::Response&) {
                                 ++requests;
                                 std::unique_lock lock(mutex);
                                 released.wait(lock, [this] { return isReleased; });
                             });
        server.Start();
    }
    void Release() {
        {
            // Setting the flag under the mutex keeps a handler from testing it, missing the
            // notification and then sleeping for good.
            std::lock_guard lock(mutex);
            isReleased = true;
        }
        released.notify_all();
    }

    // One launch of the game: packaged data, the service at `url`, a fetch.
    struct Launch {
        MainGameData data;
        std::shared_ptr<RemoteConfigService> service;
        int completions = 0;
        // Declared after the data and the counter, so it is destroyed before them.
        ScopedConnection fetched;
    };
    std::unique_ptr<Launch> Prepare(const std::string& url, std::int32_t fetchTimeDelay = 0) {
        auto launch = std::make_unique<Launch>();
        launch->data.Load(MainGameData::PackagedDataDir());
        // All launches use one storage file, and the clock is the fixture's nowMs, so cache
        // expiration can be tested without waiting.
        launch->service = std::make_shared<RemoteConfigService>(
            url, launch->data.RemoteConfig().projectName, RemoteConfigService::StorageFileIn(dir.Path()),
            AppInstanceInfo{}, [this] { return nowMs; });
        RemoteConfigData& config = launch->data.RemoteConfig();
        config.SetService(launch->service);
        config.fetchTimeDelay = fetchTimeDelay;
        // Bounds the wait in the Hang case. The same number appears in the failure text that case
        // expects.
        config.fetchTimeoutMs = 300;
        // The callback keeps a raw pointer to the launch, which stays good when the unique_ptr is
        // returned because the object itself does not move.
        launch->fetched = config.onCompleteFetch.Subscribe([l = launch.get()] { ++l->completions; });
        return launch;
    }
    std::unique_ptr<Launch> Run(const std::string& url, std::int32_t fetchTimeDelay = 0) {
        auto launch = Prepare(url, fetchTimeDelay);
        // With no main-thread poster set the fetch is complete on return, so callers check the
        // results right away.
        launch->data.RemoteConfig().FetchConfig();
        return launch;
    }

    TempFolder dir;
    LoopbackServer server;
    // Atomic because the handler counts on a server thread while the test reads.
    std::atomic<int> requests{0};
    std::string lastPath, lastBody;
    std::int64_t nowMs = 1'700'000'000'000;
    std::mutex mutex;
    std::condition_variable released;
    bool isReleased = false;
};

TEST_F(RemoteFetch, AnsweredValuesAreActivatedAndKeptForTheNextLaunch) {
    Answer(200, R"({"entries": {"reward_ad": "40", "maxPlayers_ld": "25"}, "state": "UPDATE"})");
    auto first = Run(server.Url());
    EXPECT_EQ(first->completions, 1);
    EXPECT_EQ(first->data.GetAdsData()->Reward(), 40);
    EXPECT_EQ(lastPath, "/v1/projects/trinket-trove/namespaces/firebase:fetch");
    const json request = json::parse(lastBody);
    const std::string instanceId = request.at("appInstanceId");
    EXPECT_FALSE(instanceId.empty());
    EXPECT_TRUE(request.contains("appId"));
    EXPECT_TRUE(request.contains("languageCode"));

    // The service is gone on the next launch: the values activated before still serve.
    const std::string url = server.Url();
    // From here the fetch fails, so 40 and 25 have to come from the storage file written by the
    // first launch. Completion is still notified once, and the failure is logged as one error.
    server.Stop();
    LogLines log;
    auto second = Run(url);
    EXPECT_EQ(second->completions, 1);
    EXPECT_EQ(second->data.GetAdsData()->Reward(), 40);
    EXPECT_EQ(second->data.GetLeaderboard()->MaxPlayers(), 25);
    EXPECT_EQ(log.Count(log::Level::Error, {"FetchComplete was unsuccessful", "LastFetchStatus: Failure"}),
              1);
}

// One way a fetch can go wrong. A status of 0 means the server never answers, and failure is the
// text expected both in the service's last failure and in the logged warning.
struct FailedFetch {
    const char* name;
    int status;
    const char* body;
    const char* failure;
};

class FailedFetches : public RemoteFetch, public ::testing::WithParamInterface<FailedFetch> {};

TEST_P(FailedFetches, FailureIsLoggedAndThePackagedRecordsServe) {
    const FailedFetch& c = GetParam();
    if (c.status == 0) {
        Hang();
    } else {
        Answer(c.status, c.body);
    }
    LogLines log;
    auto launch = Run(server.Url());
    EXPECT_EQ(launch->completions, 1);
    EXPECT_EQ(launch->service->Info().lastFetchStatus, LastFetchStatus::Failure);
    EXPECT_NE(launch->service->Info().lastFailure.find(c.failure), std::string::npos)
        << launch->service->Info().lastFailure;
    EXPECT_EQ(log.Count(log::Level::Error, {"FetchComplete was unsuccessful", "Failure"}), 1);
    EXPECT_EQ(log.Count(log::Level::Warning, {"Remote configuration: ", c.failure}), 1);
    ASSERT_NE(launch->data.RemoteConfig().Root(), nullptr);
    // The expected reward is read from the packaged record itself, so the test holds when the
    // packaged number changes.
    EXPECT_EQ(launch->data.GetAdsData()->Reward(), launch->data.adsData->reward);
    EXPECT_TRUE(launch->service->AllValues().empty());
}

// The last case is valid JSON whose entries are a list instead of an object, and it must be
// refused as a whole like the garbage.
INSTANTIATE_TEST_SUITE_P(
    Protocol, FailedFetches,
    ::testing::Values(FailedFetch{"NoAnswerWithinTheTimeOut", 0, "", "no answer within 300 ms"},
                      FailedFetch{"HttpError", 500, R"({"error": {"code": 500}})", "HTTP 500"},
                      FailedFetch{"Garbage", 200, "<html>gateway</html>", "unreadable answer"},
                      FailedFetch{"EntriesNotAnObject", 200,
                                  R"({"entries": ["reward_ad"], "state": "UPDATE"})", "unreadable answer"}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST_F(RemoteFetch, FetchWithinTheCacheExpirationReusesTheStoredValues) {
    Answer(200, R"({"entries": {"reward_ad": "40"}, "state": "UPDATE"})");
    Run(server.Url(), 3600);
    // 600 seconds after the fetch is within the 3600 allowed, so no request is sent. The later
    // step brings the age to 4200 seconds and the third launch asks again.
    nowMs += 600'000;  // ten minutes later
    auto again = Run(server.Url(), 3600);
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(again->data.GetAdsData()->Reward(), 40);
    nowMs += 3'600'000;
    Run(server.Url(), 3600);
    EXPECT_EQ(requests, 2);
}

// With a main thread: the fetch completes there (a failed one builds and notifies there too); after
// a successful fetch the activation and the build run on a worker again.
TEST_F(RemoteFetch, TheFetchCompletesOnTheMainThread) {
    Answer(200, R"({"entries": {"reward_ad": "40"}, "state": "UPDATE"})");
    // The second round runs with the server stopped, so its fetch fails and the 40 checked at the
    // end is the value stored by the first round.
    for (const bool answered : {true, false}) {
        if (!answered) server.Stop();
        testing::MainQueue main;
        auto launch = Prepare(server.Url());
        RemoteConfigData& config = launch->data.RemoteConfig();
        std::atomic<bool> completed{false};
        std::thread::id completedOn;
        const ScopedConnection watching = config.onCompleteFetch.Subscribe([&] {
            // The thread id is written before the atomic flag, so the test thread can read it once
            // it has seen the flag set.
            completedOn = std::this_thread::get_id();
            completed = true;
        });
        config.SetMainThreadPoster(main.Poster());
        config.FetchConfigAsync();
        // The fetch result is now queued but not yet run, so completion cannot have been reported
        // at the next check.
        ASSERT_TRUE(main.WaitForWork());
        EXPECT_FALSE(completed);
        ASSERT_TRUE(main.RunOne());
        while (!completed) std::this_thread::yield();
        // After an answer the build runs on a worker, so the ids differ. After a failure it runs
        // inside RunOne on this thread, so they match.
        EXPECT_EQ(completedOn == std::this_thread::get_id(), !answered);
        EXPECT_EQ(launch->data.GetAdsData()->Reward(), 40);
    }
}

TEST_F(RemoteFetch, ServiceWithoutTemplateClearsTheValuesActivatedBefore) {
    // Puts 40 into the storage file first, so the test can tell cleared values from values that
    // were never there.
    testing_support::ServiceWithStoredValues(dir.Path(), {{"reward_ad", "40"}});
    Answer(200, R"({"state": "NO_TEMPLATE"})");
    auto launch = Run(server.Url());
    // An answer without a template counts as a successful fetch, not a failure, and that is why
    // the old values give way to the packaged reward.
    EXPECT_EQ(launch->service->Info().lastFetchStatus, LastFetchStatus::Success);
    EXPECT_EQ(launch->data.GetAdsData()->Reward(), launch->data.adsData->reward);
}

TEST_F(RemoteFetch, DamagedStorageFileLosesOnlyTheCachedValuesAndIsKeptAside) {
    // The route and the server are set up once and serve all four rounds.
    Answer(200, R"({"entries": {"reward_ad": "40"}, "state": "UPDATE"})");
    // Not JSON, members of the wrong type, nested too deep.
    for (const std::string& damaged :
         {std::string(R"({"active": )"), std::string(R"({"appInstanceId": 5})"),
          std::string(R"({"active": {"reward_ad": "40"}, "fetchedNotActivated": "yes"})"),
          std::string(100000, '[')}) {
        SCOPED_TRACE(damaged.substr(0, 30));
        // Emptying the folder removes the storage file and the file set aside by the round before,
        // so the count below concerns this round alone.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            std::filesystem::remove_all(entry);
        std::ofstream(RemoteConfigService::StorageFileIn(dir.Path())) << damaged;
        LogLines log;
        auto launch = Run(server.Url());
        // The damaged file must not stop the launch: the fetch still goes out and its 40 is
        // activated.
        EXPECT_EQ(launch->data.GetAdsData()->Reward(), 40);
        EXPECT_EQ(log.Count(log::Level::Warning, {"remote_config_values.json", "damaged", "kept aside as"}),
                  1);
        int aside = 0;
        // The comparison adds 1 for a file whose name starts with the prefix and 0 for the others,
        // such as the newly written storage file.
        for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
            aside += entry.path().filename().string().starts_with("remote_config_values.broken-");
        EXPECT_EQ(aside, 1);
    }
}

}  // namespace
}  // namespace tt
