// The service emulator plays the remote configuration, the text table, the time function and
// the analytics endpoints for the game's real clients.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <nlohmann/json.hpp>

#include "gamecore/data/MainGameData.h"
#include "sdk/net/HttpClient.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "tests/gamecore/RemoteTestSupport.h"
#include "tests/online/EmulatorProcess.h"

namespace tt {
namespace {

using nlohmann::json;
using testing_support::EmulatorProcess;
using testing_support::TempFolder;

// Turns the callback interface into a blocking call. The poster runs work directly on the thread
// that posts it, so no queue has to be drained while get() waits here.
HttpResponse Exchange(HttpRequest request) {
    HttpClient client([](std::function<void()> work) { work(); }, 1);
    std::promise<HttpResponse> answer;
    client.Send(std::move(request), [&](HttpResponse response) { answer.set_value(std::move(response)); });
    return answer.get_future().get();
}

// Writes the input files before a test starts its emulator, since their paths are passed on the
// command line.
class Emulator : public ::testing::Test {
protected:
    Emulator() : dir("emulator") {
        std::ofstream(dir.Path() / "remote.json") << R"({"maxCountHeart_hid": "7", "REWARD_AD": "35"})";
        std::ofstream(dir.Path() / "texts.json")
            << R"({"dataLang": {"en": {"play": "Play"}, "ru": {"play": "Играть"}}, "useLangs": ["en", "ru"]})";
    }
    TempFolder dir;
};

TEST_F(Emulator, ServesTheConfigurationToTheGamesFetch) {
    EmulatorProcess emulator({"--remote-config", (dir.Path() / "remote.json").string()});
    MainGameData data;
    data.Load(MainGameData::PackagedDataDir());
    data.RemoteConfig().SetService(std::make_shared<RemoteConfigService>(
        emulator.Url(), data.RemoteConfig().projectName, RemoteConfigService::StorageFileIn(dir.Path())));
    // No main-thread poster is set, so the fetch has finished when this returns and the reward can
    // be read on the next line.
    data.RemoteConfig().FetchConfig();
    EXPECT_EQ(data.GetAdsData()->Reward(), 35);
    // A second service with no address reads the same storage file, which checks the values kept
    // on disk and not those in the first service's memory. Without a configuration root the map is
    // empty and at() below throws, which fails the test.
    const auto values =
        data.RemoteConfig().Root()
            ? RemoteConfigService("", "", RemoteConfigService::StorageFileIn(dir.Path())).AllValues()
            : std::map<std::string, ConfigValue>{};
    EXPECT_EQ(values.at("maxCountHeart_hid").StringValue(), "7");
}

TEST_F(Emulator, ServesTheTextTableAtItsDatabasePath) {
    EmulatorProcess emulator({"--texts", (dir.Path() / "texts.json").string()});
    HttpRequest request;
    request.url = emulator.Url() + "/localization.json";
    const HttpResponse table = Exchange(request);
    ASSERT_TRUE(table.Ok()) << table.status << table.error;
    EXPECT_EQ(json::parse(table.body).at("dataLang").at("ru").at("play"), "Играть");
    // A path with nothing stored is answered with the JSON text null, as the Realtime Database
    // does.
    request.url = emulator.Url() + "/nothing/here.json";
    EXPECT_EQ(Exchange(request).body, "null");
}

TEST_F(Emulator, TimeFunctionChecksTheAccessTextAndAppliesTheOffset) {
    // 86400000 ms is 24 * 3600 * 1000, one day.
    EmulatorProcess emulator({"--time-offset-ms", "86400000", "--time-secret", "s3cret"});
    HttpRequest request;
    request.method = "POST";
    request.url = emulator.Url() + "/getTime";
    request.headers = {{"Content-Type", "application/json"}};
    // The inner dump() makes "data" a string of JSON, the same form the time helper's request has.
    request.body = json{{"data", json{{"secret", "s3cret"}, {"typeQuery", 0}}.dump()}}.dump();
    // Read before the request, so the answer must be at least this plus the offset however long
    // the exchange takes. A server that ignored the offset would fall about a day short.
    const auto before = std::chrono::duration_cast<std::chrono::milliseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    const HttpResponse answer = Exchange(request);
    ASSERT_TRUE(answer.Ok()) << answer.status;
    EXPECT_GE(json::parse(answer.body).at("result").get<std::int64_t>(), before + 86400000);

    // The same call with a different access text must be refused, which shows that the first
    // answer depended on it.
    request.body = json{{"data", json{{"secret", "wrong"}, {"typeQuery", 0}}.dump()}}.dump();
    EXPECT_EQ(Exchange(request).status, 403);
}

TEST_F(Emulator, AnalyticsEventsAreCollectedAndListed) {
    EmulatorProcess emulator({});
    HttpRequest post;
    post.method = "POST";
    post.url = emulator.Url() + "/mp/collect?measurement_id=G-1";
    post.headers = {{"Content-Type", "application/json"}};
    post.body = R"({"client_id": "c", "events": [{"name": "level_start", "params": {"level": 1}}]})";
    EXPECT_EQ(Exchange(post).status, 204);
    HttpRequest list;
    list.url = emulator.Url() + "/emulator/analytics";
    const json received = json::parse(Exchange(list).body);
    // One post gives one entry. The emulator splits the address: the path is listed without its
    // leading slash and the query as an object.
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].at("endpoint"), "mp/collect");
    EXPECT_EQ(received[0].at("query").at("measurement_id"), "G-1");
    EXPECT_EQ(received[0].at("body").at("events")[0].at("name"), "level_start");
}

TEST(EmulatorOptions, MissingPortIsRefused) {
    const std::string command = std::string(TT_BIN_DIR) + "/service-emulator --texts x.json 2>/dev/null";
    // system() returns a wait status, from which WEXITSTATUS takes the exit code. The command
    // names a text table but no port, and must end with code 2.
    EXPECT_EQ(WEXITSTATUS(std::system(command.c_str())), 2);
}

}  // namespace
}  // namespace tt
