// What the real program reports, headless: the analytics events of levels played by the built-in
// player reach the service emulator (also when they were made while the service was down), and a
// crash leaves a report that reaches it on the next start.
#include <fmt/format.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "tests/online/EmulatorProcess.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class TelemetryTest : public ::testing::Test {
protected:
    TelemetryTest() {
        dir = fs::temp_directory_path() /
              fmt::format("tt-telemetry-{}-{}", ::getpid(),
                          ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    ~TelemetryTest() override { fs::remove_all(dir); }

    fs::path Data() const { return dir / "data"; }

    // The program's exit status as std::system gives it.
    int Play(const std::string& options, const json& services) {
        const fs::path settings = dir / "settings.json";
        std::ofstream(settings) << json{{"services", services}}.dump();
        const std::string command =
            fmt::format("{} --headless --size 360x640 --fixed-dt 16 {} --data-dir {} --settings {} >{} 2>&1",
                        GAME_PATH, options, Data().string(), settings.string(), (dir / "run.log").string());
        return std::system(command.c_str());
    }
    std::string Log() const {
        std::ifstream in(dir / "run.log");
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
    static json Get(const std::string& base, const std::string& path) {
        httplib::Client client(base);
        const auto answer = client.Get(path);
        if (!answer || answer->status != 200) return json();
        return json::parse(answer->body);
    }
    // The measurement events the emulator received: name -> the list of their parameter objects.
    static std::multimap<std::string, json> MeasurementEvents(const json& received) {
        std::multimap<std::string, json> events;
        for (const json& request : received) {
            if (request["endpoint"] != "mp/collect") continue;
            for (const json& event : request["body"]["events"])
                events.emplace(event["name"], event["params"]);
        }
        return events;
    }
    // An address where nothing listens: the service is down.
    static std::string DeadAddress() { return "http://127.0.0.1:9"; }

    fs::path dir;
};

TEST_F(TelemetryTest, LevelEventsMadeWhileTheServiceIsDownArriveOnTheNextRunOnce) {
    ASSERT_EQ(Play("--autoplay --frames 3000", {{"analytics", {{"url", DeadAddress()}}}}), 0) << Log();
    ASSERT_TRUE(fs::exists(Data() / "analytics-measurement-0.json")) << Log();

    testing_support::EmulatorProcess emulator({});
    ASSERT_EQ(Play("--frames 200", {{"analytics", {{"url", emulator.Url()}}}}), 0) << Log();
    const json received = Get(emulator.Url(), "/emulator/analytics");
    const auto events = MeasurementEvents(received);

    // Each parameter of an event is an event of its own: one "level" per level started.
    std::multiset<double> startedLevels;
    for (auto [it, end] = events.equal_range("level_start"); it != end; ++it)
        if (it->second.contains("level")) startedLevels.insert(it->second["level"].get<double>());
    // How many levels fit in the frames depends on how fast the locations load: at least one.
    ASSERT_GE(startedLevels.size(), 1u) << received.dump(1);
    for (double level : startedLevels)
        EXPECT_EQ(startedLevels.count(level), 1u) << "level " << level << " twice";
    EXPECT_GE(events.count("level_complete"), 1u);
    // The second service got the same levels, with their parameters as JSON text.
    bool appMetricaLevel = false;
    for (const json& request : received) {
        if (request["endpoint"] != "appmetrica/events") continue;
        for (const json& event : request["body"]["events"])
            if (event["event_name"] == "level_complete" && event.contains("event_json"))
                appMetricaLevel = true;
    }
    EXPECT_TRUE(appMetricaLevel) << received.dump(1);
    EXPECT_FALSE(fs::exists(Data() / "analytics-measurement-0.json") &&
                 json::parse(std::ifstream(Data() / "analytics-measurement-0.json"))["events"].size() > 0);
}

TEST_F(TelemetryTest, AFatalCrashLeavesAReportThatReachesTheServiceOnTheNextStart) {
    const int status = Play("--frames 400 --crash-at-frame 30", json::object());
    ASSERT_TRUE(WIFSIGNALED(status) || WEXITSTATUS(status) != 0) << Log();
    ASSERT_TRUE(fs::exists(Data() / "crash" / "fatal-pending.txt")) << Log();

    testing_support::EmulatorProcess emulator({});
    const std::string dsn = "http://" + std::string("d41c2b7e") + "@" + emulator.Url().substr(7) + "/7";
    ASSERT_EQ(Play("--frames 120", {{"crash", {{"url", dsn}}}}), 0) << Log();
    const json crashes = Get(emulator.Url(), "/emulator/crashes");
    ASSERT_EQ(crashes.size(), 1u) << Log();
    const json& event = crashes[0]["event"];
    EXPECT_EQ(crashes[0]["project"], "7");
    EXPECT_EQ(event["level"], "fatal");
    const json& exception = event["exception"]["values"][0];
    EXPECT_EQ(exception["type"], "SIGSEGV");
    const json& frames = exception["stacktrace"]["frames"];
    ASSERT_FALSE(frames.empty());
    EXPECT_NE(frames.back().value("function", "").find("CrashForTest"), std::string::npos) << frames.dump(1);
    EXPECT_NE(Log().find("the last run ended with SIGSEGV in tt::CrashReporter::CrashForTest()"),
              std::string::npos)
        << Log();
    // Sent once: nothing waits any more.
    EXPECT_FALSE(fs::exists(Data() / "crash" / "fatal-pending.txt"));
}

}  // namespace
}  // namespace tt
