/*
 * Checks the time stamp of log lines, first as a formatted string for fixed instants and time
 * zones, then as the start of a line written to a real file.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <fstream>
#include <regex>
#include <string>

namespace tt {
namespace {

using namespace std::chrono;

TEST(Log, LocalTimeIsIso8601WithMilliseconds) {
    // Each test runs in its own process, so the time zone can be pinned here.
    setenv("TZ", "UTC0", 1);
    // Makes the C library read TZ again; setenv alone need not affect later conversions.
    tzset();
    const system_clock::time_point epoch{};
    const struct {
        milliseconds sinceEpoch;
        const char* expected;
    } cases[] = {
        {milliseconds(0), "1970-01-01T00:00:00.000"},
        {milliseconds(1'700'000'000'123), "2023-11-14T22:13:20.123"},
        {milliseconds(1'798'189'303'007), "2026-12-25T09:01:43.007"},
        {milliseconds(-1), "1969-12-31T23:59:59.999"},
    };
    // The case of -1 ms needs rounding down: it is second -1 plus 999 ms, not second 0 minus 1 ms.
    for (const auto& c : cases) EXPECT_EQ(log::FormatLocalTime(epoch + c.sinceEpoch), c.expected);

    // POSIX TZ offsets count westwards, so "-3" means UTC+3 and 22:13:20 becomes 01:13:20 on the
    // next day.
    setenv("TZ", "XYZ-3", 1);  // three hours east of UTC
    tzset();
    EXPECT_EQ(log::FormatLocalTime(epoch + milliseconds(1'700'000'000'123)), "2023-11-15T01:13:20.123");
}

TEST(Log, FileLinesStartWithTheReadableTime) {
    const auto path = std::filesystem::path(testing::TempDir()) / "log-test" / "game.log";
    // Removes what an earlier run left, so the first line read below comes from this one. The test
    // does not create the parent folder; SetFile has to cope with that.
    std::filesystem::remove(path);
    log::SetFile(path);
    log::Info("hello {}", 7);
    log::SetFile({});
    std::ifstream in(path);
    std::string line;
    ASSERT_TRUE(std::getline(in, line)) << path;
    EXPECT_TRUE(
        std::regex_match(line, std::regex(R"(\[\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d{3}\] info: hello 7)")))
        << line;
}

}  // namespace
}  // namespace tt
