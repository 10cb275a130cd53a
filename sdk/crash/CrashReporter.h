#pragma once
// The crash reporter: fatal signals leave a report on disk that goes out on the next start;
// non-fatal reports (a save that could not be read, the game-speed guard) go out at once, or on a
// later start when the service cannot be reached. Reports are sent as envelopes
// (POST <host>/api/<project>/envelope/, one event item) to the address of the settings,
// http(s)://KEY@host[:port]/PROJECT, where KEY is the project's public key.
//
// Contract:
// - InstallSignalHandlers catches SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT. The handler only
//   writes the signal and the raw stack (async-signal-safe) to <folder>/fatal-pending.txt, then the
//   signal takes its default course, so the process still dies as it would have.
// - At construction a pending fatal report is taken over (renamed) and symbolised: function names
//   demangled, frames ordered caller first with the crashing frame last.
// - SendPending sends every report file of the folder; a file is deleted once the service answered
//   2xx or refused it for good (4xx but 429); otherwise it stays for a later start.
// - The last log lines (at most 50) travel with each report as breadcrumbs.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

#include "sdk/net/HttpClient.h"

namespace tt {

class CrashReporter {
public:
    struct Dsn {
        std::string scheme;  // http or https
        std::string key;
        std::string host;  // with the port when one is given
        std::string project;
        std::string EnvelopeUrl() const { return scheme + "://" + host + "/api/" + project + "/envelope/"; }
    };
    struct Config {
        std::string dsn;  // empty: reports stay on disk
        std::filesystem::path folder;
        HttpClient::Poster poster;
        std::string release;
    };

    explicit CrashReporter(Config config);
    ~CrashReporter();
    CrashReporter(const CrashReporter&) = delete;
    CrashReporter& operator=(const CrashReporter&) = delete;

    void InstallSignalHandlers();
    // Any thread.
    void ReportNonFatal(std::string_view message);
    void AddBreadcrumb(std::string_view line);
    void SendPending();

    // Reports waiting in the folder.
    std::size_t PendingCount() const;

    static std::optional<Dsn> ParseDsn(std::string_view text);
    // One raw line of the stack as the signal handler writes it -> a frame of the report.
    static nlohmann::json FrameFromLine(std::string_view line);
    // The event of a fatal report file (signal and raw stack lines), ordered caller first.
    static nlohmann::json FatalEvent(const std::string& fileText, std::int64_t timeSeconds);
    static std::string Envelope(const nlohmann::json& event, const Dsn& dsn);
    static std::string NewEventId();

    // Crashes the process with SIGSEGV through a function of its own name (tests of the reporter).
    [[noreturn]] static void CrashForTest();

private:
    void TakeOverFatalReport();
    void Send(const std::filesystem::path& file);
    // The report's file, or empty when it could not be written.
    std::filesystem::path WriteReport(const nlohmann::json& event);

    Config config_;
    std::optional<Dsn> dsn_;
    mutable std::mutex mutex_;
    std::deque<std::string> breadcrumbs_;
    std::unique_ptr<HttpClient> http_;
};

}  // namespace tt
