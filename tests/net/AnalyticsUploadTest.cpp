// The analytics clients against a loopback collector: batches, the queue kept on disk and its caps,
// retries with growing delays on a hand-moved clock, and how each back-end shapes the events.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <vector>

#include "gamecore/data/DataError.h"
#include "gamecore/data/analytics/DefaultAnalyticData.h"
#include "sdk/analytics/AppMetricaClient.h"
#include "sdk/analytics/EventUploader.h"
#include "sdk/analytics/MeasurementClient.h"
#include "tests/common/TempFolder.h"
#include "tests/net/Loopback.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using testing::LoopbackServer;
using testing::MainQueue;

// Collects request bodies; answers with `status` (changeable while it runs).
struct Collector {
    LoopbackServer server;
    // Guards `bodies` and `targets`: the server's handlers fill them while the test reads the
    // names on its own thread.
    std::mutex mutex;
    std::vector<json> bodies;
    std::vector<std::string> targets;
    // Atomic because the test changes it while a handler may be reading it. The initial 204 is a
    // success, so a test that wants refusals has to set another status.
    std::atomic<int> status{204};

    Collector() {
        // The request is recorded before the status is chosen, so a refused batch shows up in
        // `bodies` just like an accepted one. Tests of retries count on that and see the same
        // event twice.
        const auto collect = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(mutex);
            bodies.push_back(json::parse(req.body));
            targets.push_back(req.target);
            res.status = status;
        };
        server.Routes().Post("/mp/collect", collect);
        server.Routes().Post("/appmetrica/events", collect);
        server.Start();
    }
    // Only the base address is given out. The clients add their own path, which has to match one
    // of the two routes above.
    std::string Url() const { return server.Url(""); }
    std::vector<std::string> EventNames() {
        std::lock_guard lock(mutex);
        std::vector<std::string> names;
        for (const json& body : bodies)
            for (const json& event : body["events"])
                names.push_back(event.value("name", event.value("event_name", "")));
        return names;
    }
};

// The function from `Get` reads `now` through `this`, so a change to `now` is seen at the next
// call. The clock must therefore stay in place and outlive each client that was given it.
struct FakeClock {
    std::int64_t now = 1'700'000'000'000;
    EventUploader::Clock Get() {
        return [this] { return now; };
    }
};

// Answers are posted to `queue` and run only while a test pumps it, so nothing changes in an
// uploader between two pumps. The member order matters: `dir` is built from `folder`, and `http`
// from `queue`.
class AnalyticsUploadTest : public ::testing::Test {
protected:
    // Each client of a test gets the same queue file, which is how a later client finds what an
    // earlier one left behind.
    EventUploader::Options Options(std::size_t maxEvents = 1000) {
        EventUploader::Options options;
        options.queueFile = dir / "queue.json";
        options.maxEvents = maxEvents;
        return options;
    }
    MeasurementClient::Config Measurement(const std::string& url, std::size_t maxEvents = 1000) {
        return {url, "1:42:android:ab", "", "instance-1", Options(maxEvents)};
    }
    // Ticks the uploader and runs the answers until nothing is in flight.
    void Flush(EventUploader& uploader) {
        // One call covers one exchange, whether the collector accepts or refuses it. The ASSERT
        // leaves only this helper when the wait fails, and the calling test goes on.
        uploader.SendSoon();
        uploader.Tick();
        ASSERT_TRUE(queue.RunUntil([&] { return !uploader.IsSending(); }));
    }

    testing_support::TempFolder folder{"analytics"};
    const fs::path dir = folder.Path();
    MainQueue queue;
    HttpClient http{queue.Poster()};
    FakeClock clock;
};

// 60 events make batches of 25, 25 and 10, hence three rounds below and 10 events in the last
// body.
TEST_F(AnalyticsUploadTest, EventsGoInBatchesOfTheProtocolsSizeOldestFirstWithTheirMoment) {
    Collector collector;
    MeasurementClient client(Measurement(collector.Url()), http, clock.Get());
    for (int i = 0; i < 60; ++i) {
        client.LogEvent(fmt::format("e{}", i), {{"level", 3.0}});
        // Each event gets its own millisecond, so event 0 keeps the clock's starting value, which
        // is checked below.
        clock.now += 1;
    }
    // Set after all events but before the first tick, so it already travels with the first batch.
    client.SetUserProperty("install_date", "2026-12-25");
    // A full batch is followed at once by the next.
    for (int round = 0; round < 3; ++round) {
        client.Uploader().Tick();
        ASSERT_TRUE(queue.RunUntil([&] { return !client.Uploader().IsSending(); }));
    }
    ASSERT_EQ(collector.bodies.size(), 3u);
    EXPECT_EQ(collector.bodies[0]["events"].size(), 25u);
    EXPECT_EQ(collector.bodies[2]["events"].size(), 10u);
    const std::vector<std::string> names = collector.EventNames();
    ASSERT_EQ(names.size(), 60u);
    for (int i = 0; i < 60; ++i) EXPECT_EQ(names[static_cast<std::size_t>(i)], fmt::format("e{}", i));
    const json& first = collector.bodies[0]["events"][0];
    // The clock counts milliseconds and the protocol wants microseconds, hence the factor of 1000.
    EXPECT_EQ(first["timestamp_micros"], 1'700'000'000'000LL * 1000);
    EXPECT_EQ(first["params"]["level"], 3.0);
    EXPECT_EQ(collector.bodies[0]["app_instance_id"], "instance-1");
    EXPECT_EQ(collector.bodies[0]["user_properties"]["install_date"]["value"], "2026-12-25");
    // The app id `1:42:android:ab` goes into the query, where its colons must be escaped as %3A.
    EXPECT_NE(collector.targets[0].find("firebase_app_id=1%3A42%3Aandroid%3Aab"), std::string::npos);
    EXPECT_EQ(client.Uploader().Pending(), 0u);
}

TEST_F(AnalyticsUploadTest, EventsMadeWhileTheServiceIsDownArriveOnALaterRunOnce) {
    Collector collector;
    collector.status = 503;
    {
        MeasurementClient client(Measurement(collector.Url()), http, clock.Get());
        client.LogEvent("level_start");
        client.LogEvent("level_complete");
        Flush(client.Uploader());
        // The 503 leaves both events queued. With `level_fail`, logged after the attempt, the
        // stored queue holds the 3 that the next client finds.
        EXPECT_EQ(client.Uploader().Pending(), 2u);
        client.LogEvent("level_fail");
        client.Uploader().Persist();
    }
    collector.status = 204;
    MeasurementClient later(Measurement(collector.Url()), http, clock.Get());
    EXPECT_EQ(later.Uploader().Pending(), 3u);
    Flush(later.Uploader());
    // The second flush gives a repeated delivery the chance to show up in the names below.
    Flush(later.Uploader());
    // The refused attempt, then one delivery of each.
    const std::vector<std::string> names = collector.EventNames();
    EXPECT_EQ(names, (std::vector<std::string>{"level_start", "level_complete", "level_start",
                                               "level_complete", "level_fail"}));
    EXPECT_EQ(later.Uploader().Pending(), 0u);
    // A further client reads the same file, so a pending count of 0 shows that delivered events
    // have left the disk as well as the memory.
    MeasurementClient third(Measurement(collector.Url()), http, clock.Get());
    EXPECT_EQ(third.Uploader().Pending(), 0u);
}

TEST_F(AnalyticsUploadTest, TheQueueKeepsTheNewestWithinItsCapAndAge) {
    Collector collector;
    MeasurementClient client(Measurement(collector.Url(), 5), http, clock.Get());
    for (int i = 0; i < 8; ++i) client.LogEvent(fmt::format("e{}", i));
    EXPECT_EQ(client.Uploader().Pending(), 5u);
    // With a cap of 5, eight events push out the oldest three, e0 to e2, and leave e3 to e7.
    EXPECT_EQ(client.Uploader().Dropped(), 3u);
    clock.now += 73LL * 3600 * 1000;  // past the three days the service accepts
    client.LogEvent("fresh");
    Flush(client.Uploader());
    EXPECT_EQ(collector.EventNames(), (std::vector<std::string>{"fresh"}));
    // The five events left are 73 hours old against a limit of 72 and are dropped too: 3 + 5 = 8.
    // Only the fresh one reaches the collector.
    EXPECT_EQ(client.Uploader().Dropped(), 8u);
}

// The delay doubles from 2000 ms with each failure. The ninth would be 512000, so it is held at
// 300000, and so is the tenth.
TEST_F(AnalyticsUploadTest, FailuresWaitLongerEachTimeUpToTheCapAndASuccessResets) {
    Collector collector;
    collector.status = 500;
    MeasurementClient client(Measurement(collector.Url()), http, clock.Get());
    EventUploader& uploader = client.Uploader();
    client.LogEvent("e");
    std::vector<std::int64_t> delays;
    for (int i = 0; i < 10; ++i) {
        // This tick has to send: in the first round no delay is set yet, and in later ones the
        // clock has just reached the end of the previous delay.
        uploader.Tick();
        ASSERT_TRUE(queue.RunUntil([&] { return !uploader.IsSending(); }));
        delays.push_back(uploader.RetryDelayMs());
        // Not before the delay is over, even when asked.
        const std::size_t before = collector.bodies.size();
        // One millisecond short of the end, where even `SendSoon` must not start an exchange. The
        // last millisecond is added after the checks.
        clock.now += uploader.RetryDelayMs() - 1;
        uploader.SendSoon();
        uploader.Tick();
        EXPECT_FALSE(uploader.IsSending());
        EXPECT_EQ(collector.bodies.size(), before);
        clock.now += 1;
    }
    EXPECT_EQ(delays, (std::vector<std::int64_t>{2000, 4000, 8000, 16000, 32000, 64000, 128000, 256000,
                                                 300000, 300000}));
    collector.status = 204;
    uploader.Tick();
    ASSERT_TRUE(queue.RunUntil([&] { return !uploader.IsSending(); }));
    EXPECT_EQ(uploader.RetryDelayMs(), 0);
    EXPECT_EQ(uploader.Pending(), 0u);
}

TEST_F(AnalyticsUploadTest, ADamagedQueueFileIsSetAsideAndTheQueueStartsEmpty) {
    // The text is well-formed JSON, so the damage lies in its content. The temporary stream closes
    // at the end of the statement, so the file is complete before the client reads it.
    std::ofstream(dir / "queue.json") << R"({"events": [{"t": "soon"}]})";
    Collector collector;
    MeasurementClient client(Measurement(collector.Url()), http, clock.Get());
    EXPECT_EQ(client.Uploader().Pending(), 0u);
    EXPECT_TRUE(fs::exists(dir / "queue.json.bad"));
}

TEST_F(AnalyticsUploadTest, MeasurementBackEndSendsOneEventPerParameterWithNumbersAsNumbers) {
    Collector collector;
    MeasurementClient client(Measurement(collector.Url()), http, clock.Get());
    FirebaseAnalytic firebase;
    firebase.Attach(&client);
    // Three parameters become three events of the same name, each with one parameter. The text
    // "12" arrives as the number 12.0, while "full_slots" stays a text.
    firebase.SendEvent("level_fail", {{"level", "12"}, {"reason", "full_slots"}, {"days_since_reg", "0"}});
    Flush(client.Uploader());
    ASSERT_EQ(collector.bodies.size(), 1u);
    const json& events = collector.bodies[0]["events"];
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["params"]["level"], 12.0);
    EXPECT_EQ(events[1]["params"]["reason"], "full_slots");
    EXPECT_EQ(events[2]["params"]["days_since_reg"], 0.0);
    for (const json& event : events) EXPECT_EQ(event["name"], "level_fail");
}

TEST_F(AnalyticsUploadTest, AnImpressionIsOneEventWithItsWholeParameterList) {
    Collector collector;
    MeasurementClient client(Measurement(collector.Url()), http, clock.Get());
    FirebaseAnalytic firebase;
    firebase.Attach(&client);
    firebase.SendEventWithParameters(
        "ad_impression",
        {{"ad_platform", "sandbox"}, {"ad_format", "rewarded"}, {"currency", "USD"}, {"value", "0.0125"}});
    Flush(client.Uploader());
    ASSERT_EQ(collector.bodies.size(), 1u);
    const json& events = collector.bodies[0]["events"];
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["params"]["ad_platform"], "sandbox");
    EXPECT_EQ(events[0]["params"]["currency"], "USD");
    EXPECT_NEAR(events[0]["params"]["value"].get<double>(), 0.0125, 1e-6);
    // Only the parameters passed in are sent; nothing such as `days_since_reg` is added to an
    // impression.
    EXPECT_FALSE(events[0]["params"].contains("days_since_reg"));
}

TEST_F(AnalyticsUploadTest, NumberReadingOfParameterTexts) {
    struct Case {
        const char* text;
        bool isNumber;
    };
    // The whole text must be a number: trailing letters, a leading space and an empty text are
    // refused. 1e400 is well formed but beyond the range of a double, which ends near 1.8e308.
    for (const Case& c : {Case{"12", true}, Case{"-3.5", true}, Case{"0", true}, Case{"full_slots", false},
                          Case{"12x", false}, Case{"", false}, Case{" 1", false}, Case{"1e400", false}}) {
        double number = 0;
        EXPECT_EQ(FirebaseAnalytic::ParseNumber(c.text, number), c.isNumber) << c.text;
    }
}

TEST_F(AnalyticsUploadTest, SecondBackEndSendsTheParametersAsOneJsonTextAndProfileAttributes) {
    Collector collector;
    AppMetricaClient::Config config{collector.Url(), "app-key", "device-1", false, true, Options()};
    AppMetricaClient client(config, http, clock.Get());
    AppmetricaAnalytic appmetrica;
    appmetrica.Attach(&client);
    appmetrica.SendEvent("level_complete", {{"level", "3"}, {"time_spent", "41"}});
    appmetrica.SetUserProperty("install_date", "2026-12-25");
    appmetrica.ForceSend();
    client.Uploader().Tick();
    ASSERT_TRUE(queue.RunUntil([&] { return !client.Uploader().IsSending(); }));
    ASSERT_EQ(collector.bodies.size(), 1u);
    const json& body = collector.bodies[0];
    EXPECT_EQ(body["application_id"], "app-key");
    EXPECT_EQ(body["appmetrica_device_id"], "device-1");
    ASSERT_EQ(body["events"].size(), 1u);
    EXPECT_EQ(body["events"][0]["event_name"], "level_complete");
    // The parameters travel as a string inside the JSON, with their values still texts. The
    // comparison is exact, so a change in indentation or key order fails here.
    EXPECT_EQ(body["events"][0]["event_json"], "{\n  \"level\": \"3\",\n  \"time_spent\": \"41\"\n}");
    EXPECT_EQ(body["profiles"][0]["attributes"]["install_date"], "2026-12-25");
    EXPECT_EQ(appmetrica.UserProfile().at("install_date"), "2026-12-25");
}

TEST_F(AnalyticsUploadTest, TheListOfServicesNamesABadEntry) {
    EXPECT_EQ(LoadAnalytics(R"([{"type": "FirebaseAnalytic", "apiKey": "k"}])", "analytics.json").size(), 1u);
    // An entry without a type, one with an unknown type, and one with a text for `isCrashReport`.
    // Each error must name both the file and the entry's index.
    for (const char* text : {R"([{"apiKey": "k"}])", R"([{"type": "Other"}])",
                             R"([{"type": "AppmetricaAnalytic", "isCrashReport": "yes"}])"}) {
        try {
            LoadAnalytics(text, "analytics.json");
            // Reached only when nothing was thrown. It records the failure without leaving the
            // loop, so the other texts are still tried.
            ADD_FAILURE() << text;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find("analytics.json"), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("[0]"), std::string::npos) << e.what();
        }
    }
}

}  // namespace
}  // namespace tt
