// The text table downloaded from the database path "localization", its cache on the device and
// the stored time of the last download.
#include <gtest/gtest.h>

#include <fstream>
#include <future>
#include <map>

#include "gamecore/localization/LocaleData.h"
#include "sdk/database/RealtimeDatabase.h"
#include "sdk/net/HttpClient.h"
#include "tests/gamecore/RemoteTestSupport.h"
#include "tests/online/EmulatorProcess.h"
#include "tests/online/LoopbackServer.h"

namespace tt {
namespace {

using testing_support::EmulatorProcess;
using testing_support::LoopbackServer;
using testing_support::TempFolder;

const char* kServed =
    R"({"dataLang": {"en": {"btn_play": "Go!"}, "ru": {"btn_play": "Вперёд!"}}, "useLangs": ["en", "ru"]})";

// The folder, the settings and the clock belong to the fixture, so several calls of Start within a
// test act as successive launches on one device.
class LocaleDownload : public ::testing::Test {
protected:
    LocaleDownload() : dir("locale_download"), http([](std::function<void()> work) { work(); }, 1) {
        std::ofstream(dir.Path() / "served.json") << kServed;
    }

    // One start of the game: the packaged texts, then the download through `url` (empty: offline).
    std::unique_ptr<LocaleData> Start(const std::string& url) {
        auto locale = LocaleData::Load(LocaleData::SavePath());
        // This destroys the database handed to an earlier start. LocaleData was given a plain
        // pointer to it, so a table from an earlier start must not download again.
        database = std::make_unique<RealtimeDatabase>(url, http);
        LocaleServices services;
        services.persistentDataPath = dir.Path();
        // A key that was never written reads as empty text, because operator[] creates the missing
        // entry.
        services.readSetting = [this](const std::string& key) { return settings[key]; };
        services.writeSetting = [this](const std::string& key, const std::string& value) {
            settings[key] = value;
        };
        // The clock is read at call time, so a test moves time forward by changing now.
        services.nowSeconds = [this] { return now; };
        services.database = database.get();
        locale->SetServices(services);
        std::promise<void> done;
        locale->TryFetchRemoteData([&] { done.set_value(); });
        // Blocks until the callback runs. TryFetchRemoteData therefore has to call it in every
        // outcome, also when offline or when the download is skipped as too recent, or the test
        // would hang here.
        done.get_future().get();
        return locale;
    }

    TempFolder dir;
    HttpClient http;
    std::unique_ptr<RealtimeDatabase> database;
    std::map<std::string, std::string> settings;
    std::int64_t now = 1'700'000'000;
};

TEST_F(LocaleDownload, ServedTableReplacesThePackagedOneAndServesTheNextOfflineStart) {
    {
        // The emulator lives as long as this block, so the start after it has to take its texts
        // from cache.locale.
        EmulatorProcess emulator({"--texts", (dir.Path() / "served.json").string()});
        auto locale = Start(emulator.Url());
        EXPECT_EQ(locale->GetLocaleString("btn_play", "ru"), "Вперёд!");
        EXPECT_EQ(settings["fetch_locale_time"], std::to_string(now));
        EXPECT_TRUE(std::filesystem::exists(dir.Path() / "cache.locale"));
    }
    // Two hours is past the download period, so a recent download is not what keeps the next start
    // from asking.
    now += 7200;
    auto offline = Start("");
    EXPECT_EQ(offline->GetLocaleString("btn_play", "en"), "Go!");
}

TEST_F(LocaleDownload, RecentDownloadIsNotRepeatedAndTheCacheIsRead) {
    LoopbackServer server;
    int requests = 0;
    server.Routes().Get("/localization.json", [&](const httplib::Request&, httplib::Response& res) {
        ++requests;
        res.set_content(kServed, "application/json");
    });
    server.Start();
    Start(server.Url());
    now += 600;  // ten minutes later, with a download period of an hour
    // 600 seconds is less than the 3600 of the period, so the count stays at 1 while the text
    // still comes from the cache.
    auto again = Start(server.Url());
    EXPECT_EQ(requests, 1);
    EXPECT_EQ(again->GetLocaleString("btn_play", "en"), "Go!");
}

struct BadDownload {
    const char* name;
    int status;
    const char* body;
};

class BadDownloads : public LocaleDownload, public ::testing::WithParamInterface<BadDownload> {};

TEST_P(BadDownloads, TableDownloadedBeforeStaysInUse) {
    LoopbackServer server;
    std::string body = kServed;
    int status = 200;
    // Status and body are captured by reference. They change between two starts, when no request
    // is running, so one route serves the good answer first and the bad one after it.
    server.Routes().Get("/localization.json", [&](const httplib::Request&, httplib::Response& res) {
        res.status = status;
        res.set_content(body, "application/json");
    });
    server.Start();
    Start(server.Url());

    now += 7200;  // past the download period
    status = GetParam().status;
    body = GetParam().body;
    auto locale = Start(server.Url());
    EXPECT_EQ(locale->GetLocaleString("btn_play", "ru"), "Вперёд!");
    // The time is stored even though the download was unusable: 1700000000 + 7200 gives
    // 1700007200. The next attempt thus waits a full period again.
    EXPECT_EQ(settings["fetch_locale_time"], std::to_string(now));
    // A further start without a network shows that the bad answer did not overwrite the cache file
    // either.
    auto offline = Start("");
    EXPECT_EQ(offline->GetLocaleString("btn_play", "ru"), "Вперёд!");
}

// The case names become part of the test names, for which GoogleTest accepts letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Database, BadDownloads,
                         ::testing::Values(BadDownload{"HttpError", 503, "{}"},
                                           BadDownload{"NothingStored", 200, "null"},
                                           BadDownload{"NotATable", 200, R"({"dataLang": 3})"},
                                           BadDownload{"Garbage", 200, "<html>"}),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(RealtimeDatabase, OnlyPlainPathsAreRequested) {
    for (const char* good : {"localization", "a/b_c/d-1"})
        EXPECT_TRUE(RealtimeDatabase::IsSafePath(good)) << good;
    // Refused are empty paths, empty segments at the start, middle or end, dots, spaces, and the
    // characters that would begin a query or a fragment.
    for (const char* bad : {"", "/x", "x/", "a//b", "../x", "a?b", "a.json", "a b", "a#b"}) {
        EXPECT_FALSE(RealtimeDatabase::IsSafePath(bad)) << bad;
    }
}

}  // namespace
}  // namespace tt
