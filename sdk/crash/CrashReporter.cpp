/*
 * Turns a fatal signal into a small text file, which the next construction of the class converts
 * into a JSON report, and posts reports to the crash service. The configured folder is where the
 * parts meet: the handler leaves raw text there, the constructor rewrites it as a report file,
 * ReportNonFatal adds files of its own, and Send reads a file back and posts it. The handler sees
 * nothing of the object but a static path buffer, which InstallSignalHandlers fills. The
 * constructor sends nothing, so reports from earlier runs go out only when SendPending is called.
 */
#include "sdk/crash/CrashReporter.h"

#include <cxxabi.h>
#ifndef __EMSCRIPTEN__
#include <execinfo.h>
#endif
#include <fcntl.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <random>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace tt {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxBreadcrumbs = 50;
// Shared by the handler's setup and TakeOverFatalReport. It must not begin with "report-", or
// PendingCount would count the raw file as a report.
constexpr const char* kPendingName = "fatal-pending.txt";
// Marked maybe_unused because the Emscripten build installs no handlers and so never reads the
// list.
[[maybe_unused]] constexpr std::array kFatalSignals = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

// The handler cannot allocate: the path is prepared when the handlers are installed.
char pendingPath[4096] = {};

void WriteText(int fd, const char* text) {
    const std::size_t length = std::strlen(text);
    // A failed write is dropped: inside a signal handler there is nobody to tell, and the process
    // is about to die anyway.
    if (write(fd, text, length) < 0) return;
}

// Whole numbers without printf (not async-signal-safe).
void WriteNumber(int fd, long value) {
    // Room for the 20 digits of the largest 64-bit number, a minus sign and the terminator.
    char digits[24];
    int at = 23;
    digits[at] = '\0';
    const bool negative = value < 0;
    unsigned long rest = negative ? static_cast<unsigned long>(-value) : static_cast<unsigned long>(value);
    do {
        // Digits come out lowest first, so the buffer is filled from its end. For 11 the two ones
        // land at 22 and 21, and the text starts at digits + 21. The loop runs at least once, so 0
        // is written as "0".
        digits[--at] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0 && at > 1);
    if (negative) digits[--at] = '-';
    WriteText(fd, digits + at);
}

extern "C" void HandleFatalSignal(int signal) {
    // An older pending file is overwritten, so the folder holds the raw text of one crash at most.
    // Mode 0600 keeps the stack readable by the owner only.
    const int fd = open(pendingPath, O_WRONLY | O_CREAT | O_TRUNC, 0600);
    // When the file cannot be opened, the report is lost but the signal still takes its default
    // course below.
    if (fd >= 0) {
        WriteText(fd, "signal ");
        WriteNumber(fd, signal);
        WriteText(fd, "\ntime ");
        WriteNumber(fd, static_cast<long>(time(nullptr)));
        WriteText(fd, "\n");
#ifndef __EMSCRIPTEN__
        void* frames[64];
        const int count = backtrace(frames, 64);
        // Writes straight to the descriptor; backtrace_symbols would have to allocate the strings
        // it returns, which a crashed heap may not survive. Each frame becomes one line, the form
        // FrameFromLine takes apart.
        backtrace_symbols_fd(frames, count, fd);
#endif
        fsync(fd);
        close(fd);
    }
    // Let the signal do what it would have done: the process dies with it.
    std::signal(signal, SIG_DFL);
    // Works only after the default action is back in place; with the handler still installed, the
    // signal would lead here again.
    std::raise(signal);
}

// Gives the report's exception type. A number outside the five caught signals keeps its digits, so
// a pending file without a signal line yields "signal 0".
std::string SignalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "SIGSEGV";
        case SIGBUS:
            return "SIGBUS";
        case SIGFPE:
            return "SIGFPE";
        case SIGILL:
            return "SIGILL";
        case SIGABRT:
            return "SIGABRT";
        default:
            return "signal " + std::to_string(signal);
    }
}

std::string Demangle(const std::string& name) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(name.c_str(), nullptr, nullptr, &status);
    // Names that are not mangled C++, such as "main", fail here and are returned as they came.
    if (status != 0 || !demangled) return name;
    std::string result(demangled);
    // The demangler allocates the text with malloc when it is given no buffer, so it is released
    // with free, after the copy is made.
    std::free(demangled);
    return result;
}

std::int64_t NowSeconds() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

std::string ReadFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored. A file that cannot be opened gives an empty string,
    // not an error.
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

CrashReporter::CrashReporter(Config config) : config_(std::move(config)) {
    std::error_code error;
    // Has to come before the takeover below, which writes a report file into this folder. The
    // error code overload keeps a failure from throwing out of the constructor.
    std::filesystem::create_directories(config_.folder, error);
    if (!config_.dsn.empty()) {
        dsn_ = ParseDsn(config_.dsn);
        if (!dsn_)
            log::Warning(
                "Crash reports: services.crash.url is not http(s)://KEY@host/PROJECT; reports stay on disk");
    }
    // One worker is enough: reports go out one after another. Without a valid address there is no
    // client, and both ReportNonFatal and SendPending check for that before they call Send.
    if (dsn_) http_ = std::make_unique<HttpClient>(config_.poster, 1);
    // Done here, ahead of any InstallSignalHandlers call on this object, because a new crash would
    // truncate the pending file of the last run.
    TakeOverFatalReport();
}

CrashReporter::~CrashReporter() {
    // Aborts the exchanges in flight and joins the worker. Their files are deleted only in the
    // answer's callback, so unanswered reports stay on disk for a later SendPending.
    http_.reset();
}

std::optional<CrashReporter::Dsn> CrashReporter::ParseDsn(std::string_view text) {
    Dsn dsn;
    const std::size_t schemeEnd = text.find("://");
    if (schemeEnd == std::string_view::npos) return std::nullopt;
    dsn.scheme = std::string(text.substr(0, schemeEnd));
    if (dsn.scheme != "http" && dsn.scheme != "https") return std::nullopt;
    std::string_view rest = text.substr(schemeEnd + 3);
    const std::size_t at = rest.find('@');
    // The last slash splits off the project and the first '@' ends the key. For "k1@h:80/7" they
    // stand at 7 and 2, which gives key "k1", host "h:80" and project "7".
    const std::size_t slash = rest.rfind('/');
    if (at == std::string_view::npos || slash == std::string_view::npos || slash < at) return std::nullopt;
    dsn.key = std::string(rest.substr(0, at));
    dsn.host = std::string(rest.substr(at + 1, slash - at - 1));
    dsn.project = std::string(rest.substr(slash + 1));
    if (dsn.key.empty() || dsn.host.empty() || dsn.project.empty()) return std::nullopt;
    for (char c : dsn.key + dsn.host + dsn.project) {
        // Blanks and control characters, line breaks among them, are refused because these parts
        // go into a URL and a request header. The unsigned cast matters: as a signed char, a byte
        // of 0x80 or more would be negative and be refused too.
        if (static_cast<unsigned char>(c) <= 0x20) return std::nullopt;
    }
    return dsn;
}

void CrashReporter::InstallSignalHandlers() {
    const std::string path = (config_.folder / kPendingName).string();
    // Uses >= because the terminator needs a byte too: the longest path that fits has 4095
    // characters.
    if (path.size() >= sizeof(pendingPath)) {
        log::Warning("Crash reports: the data folder's path is too long for the crash handler");
        return;
    }
    // The path must be complete before the first handler is installed, since a signal may arrive
    // right after that.
    std::memcpy(pendingPath, path.c_str(), path.size() + 1);
#ifdef __EMSCRIPTEN__
    // In the browser a crash stops the page's program, and the page shows it: no signals to catch.
#else
    // The first backtrace loads the unwinder (it allocates): do it now, not in the handler.
    void* warm[4];
    backtrace(warm, 4);
    for (int signal : kFatalSignals) std::signal(signal, HandleFatalSignal);
#endif
}

json CrashReporter::FrameFromLine(std::string_view line) {
    // module(symbol+offset) [address]   or   module(+offset) [address]
    json frame = json::object();
    const std::size_t open = line.find('(');
    // The search starts at the opening bracket, so a ')' earlier in the line cannot be taken for
    // its partner.
    const std::size_t close = line.find(')', open == std::string_view::npos ? 0 : open);
    const std::size_t bracket = line.rfind('[');
    if (open != std::string_view::npos) frame["package"] = std::string(line.substr(0, open));
    // For "game(_ZN2tt3FooEv+0x1c) [0x55d0]" the package is "game", the function "tt::Foo()" and
    // the address "0x55d0". With "game(+0x1c)" the part before the plus is empty, so the frame
    // gets no function.
    if (open != std::string_view::npos && close != std::string_view::npos) {
        const std::string_view inside = line.substr(open + 1, close - open - 1);
        const std::size_t plus = inside.rfind('+');
        const std::string symbol(inside.substr(0, plus == std::string_view::npos ? inside.size() : plus));
        if (!symbol.empty()) frame["function"] = Demangle(symbol);
    }
    if (bracket != std::string_view::npos) {
        const std::size_t end = line.find(']', bracket);
        frame["instruction_addr"] = std::string(line.substr(bracket + 1, end - bracket - 1));
    }
    // A line without any of the brackets is kept whole as the function name, so no text of the
    // stack is lost.
    if (frame.empty()) frame["function"] = std::string(line);
    return frame;
}

json CrashReporter::FatalEvent(const std::string& fileText, std::int64_t timeSeconds) {
    int signal = 0;
    std::vector<json> frames;
    std::istringstream lines(fileText);
    for (std::string line; std::getline(lines, line);) {
        if (line.starts_with("signal ")) {
            signal = std::atoi(line.c_str() + 7);
        } else if (line.starts_with("time ")) {
            // Replaces the caller's time, which therefore counts only when the file has no time
            // line, for example after a write that was cut short.
            timeSeconds = std::atoll(line.c_str() + 5);
        } else if (!line.empty()) {
            frames.push_back(FrameFromLine(line));
        }
    }
    // The stack starts in the handler and the kernel's return trampoline: the crash is below them.
    for (std::size_t i = 0; i < frames.size(); ++i) {
        // Frames without a function name read as an empty string here. When no frame names the
        // handler, the stack is kept whole.
        if (frames[i].value("function", "").find("HandleFatalSignal") != std::string::npos) {
            // Drops everything up to the handler and the one frame after it. With the handler at
            // index 0 of handler, trampoline, Crash, main, two go and Crash, main remain. The min
            // covers a handler that is the last frame, where i + 2 would pass the end.
            frames.erase(frames.begin(),
                         frames.begin() + static_cast<std::ptrdiff_t>(std::min(i + 2, frames.size())));
            break;
        }
    }
    json ordered = json::array();
    // The file lists the innermost frame first and the report wants it last, so Crash, main
    // becomes main, Crash.
    for (auto it = frames.rbegin(); it != frames.rend(); ++it) ordered.push_back(*it);
    const std::string name = SignalName(signal);
    return json{{"event_id", NewEventId()},
                {"timestamp", timeSeconds},
                {"platform", "native"},
                {"level", "fatal"},
                {"exception",
                 {{"values", json::array({json{{"type", name},
                                               {"value", "Fatal signal " + name},
                                               {"mechanism", {{"type", "signalhandler"}, {"handled", false}}},
                                               {"stacktrace", {{"frames", ordered}}}}})}}}};
}

std::string CrashReporter::NewEventId() {
    static std::mutex mutex;
    static std::mt19937_64 random(std::random_device{}());
    // The generator is shared by all threads, and drawing from it changes its state, so each
    // identifier is made under the lock.
    std::lock_guard lock(mutex);
    static const char* hex = "0123456789abcdef";
    std::string id;
    // Each draw gives one hex digit from its low four bits: 32 digits, written without dashes.
    for (int i = 0; i < 32; ++i) id += hex[random() & 15];
    id[12] = '4';  // a version-4 identifier
    return id;
}

std::string CrashReporter::Envelope(const json& event, const Dsn& dsn) {
    const std::string payload = event.dump();
    const json header{{"event_id", event.value("event_id", "")},
                      {"dsn", dsn.scheme + "://" + dsn.key + "@" + dsn.host + "/" + dsn.project},
                      {"sdk", {{"name", "trinket-trove.crash"}, {"version", "1.0"}}}};
    // The length counts the payload's bytes alone, without the line break that follows it. It is
    // taken from the very string that is sent, so the two cannot differ.
    const json item{{"type", "event"}, {"length", payload.size()}};
    return header.dump() + "\n" + item.dump() + "\n" + payload + "\n";
}

void CrashReporter::TakeOverFatalReport() {
    const std::filesystem::path pending = config_.folder / kPendingName;
    if (!std::filesystem::exists(pending)) return;
    // The present time is only a fallback for a file that does not tell when the crash happened.
    json event = FatalEvent(ReadFile(pending), NowSeconds());
    event["release"] = config_.release;
    std::string functionName = "an unknown function";
    // The last frame is the crashing one, as FatalEvent has already put the callers first.
    const json& frames = event["exception"]["values"][0]["stacktrace"]["frames"];
    if (!frames.empty() && frames.back().contains("function")) functionName = frames.back()["function"];
    log::Warning("Crash reports: the last run ended with {} in {}; the report will be sent",
                 event["exception"]["values"][0]["type"].get<std::string>(), functionName);
    // The report is written before the raw file is removed. If the process dies between the two,
    // the next start finds the raw file and converts it again.
    WriteReport(event);
    std::error_code error;
    std::filesystem::remove(pending, error);
}

std::filesystem::path CrashReporter::WriteReport(const json& event) {
    const std::string id = event.value("event_id", NewEventId());
    std::filesystem::path file = config_.folder / ("report-" + id + ".json");
    const std::string failure = WriteFileAtomically(file, event.dump());
    // The caller gets the path only when the file was written; an empty path tells ReportNonFatal
    // that there is nothing to send.
    if (failure.empty()) return file;
    log::Warning("Crash reports: a report could not be kept: {}", failure);
    return {};
}

void CrashReporter::AddBreadcrumb(std::string_view line) {
    std::lock_guard lock(mutex_);
    breadcrumbs_.push_back(json{{"timestamp", NowSeconds()}, {"message", std::string(line)}}.dump());
    // The line is added first and the oldest dropped after, so the 51st line pushes out the first
    // and 50 remain.
    if (breadcrumbs_.size() > kMaxBreadcrumbs) breadcrumbs_.pop_front();
}

void CrashReporter::ReportNonFatal(std::string_view message) {
    json event{{"event_id", NewEventId()},   {"timestamp", NowSeconds()},
               {"platform", "native"},       {"level", "error"},
               {"release", config_.release}, {"message", {{"formatted", std::string(message)}}}};
    {
        // Held only while the lines are copied, so logging threads do not wait for the disk write
        // below.
        std::lock_guard lock(mutex_);
        json crumbs = json::array();
        for (const std::string& crumb : breadcrumbs_) crumbs.push_back(json::parse(crumb));
        event["breadcrumbs"] = {{"values", crumbs}};
    }
    // The report is on disk before it is sent, so it survives a failed exchange or a quit. Send
    // works from the file, hence nothing is sent when the file could not be written.
    const std::filesystem::path file = WriteReport(event);
    if (dsn_ && http_ && !file.empty()) Send(file);
}

std::size_t CrashReporter::PendingCount() const {
    std::size_t count = 0;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(config_.folder, error)) {
        if (entry.path().filename().string().starts_with("report-")) ++count;
    }
    return count;
}

void CrashReporter::SendPending() {
    if (!dsn_ || !http_) return;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty loop instead of an
    // exception.
    for (const auto& entry : std::filesystem::directory_iterator(config_.folder, error)) {
        const std::string name = entry.path().filename().string();
        if (name.starts_with("report-") && name.ends_with(".json")) Send(entry.path());
    }
}

void CrashReporter::Send(const std::filesystem::path& file) {
    // Parsing without exceptions returns a discarded value for bad text, and that is not an object
    // either, so one check covers both cases.
    const json event = json::parse(ReadFile(file), nullptr, false);
    if (!event.is_object()) {
        log::Warning("Crash reports: {} is not a report; removed", file.string());
        std::error_code error;
        std::filesystem::remove(file, error);
        return;
    }
    HttpRequest request;
    request.method = "POST";
    request.url = dsn_->EnvelopeUrl();
    request.headers = {{"Content-Type", "application/x-sentry-envelope"},
                       {"X-Sentry-Auth",
                        "Sentry sentry_version=7, sentry_client=trinket-trove/1.0, sentry_key=" + dsn_->key}};
    request.body = Envelope(event, *dsn_);
    // The callback captures the path and not the reporter, so it needs nothing of the object when
    // it runs.
    http_->Send(std::move(request), [file](HttpResponse response) {
        // Only an answer that will not change on a retry counts as refused: 400 deletes the file,
        // while 429, 503 or a failed connection keep it.
        const bool refused = response.error.empty() && response.status >= 400 && response.status < 500 &&
                             response.status != 429;
        if (response.Ok() || refused) {
            std::error_code error;
            std::filesystem::remove(file, error);
            if (refused)
                log::Warning("Crash reports: the service refused a report (status {})", response.status);
            else
                log::Info("Crash reports: a report was sent");
            return;
        }
        log::Warning("Crash reports: a report could not be sent ({}); it is kept for the next start",
                     response.error.empty() ? "status " + std::to_string(response.status) : response.error);
    });
}

// The undefined-behaviour checker would stop the process at the null store before the fault this
// exists to make, so the sanitized build leaves this one function unchecked.
#if defined(__clang__) || defined(__GNUC__)
__attribute__((no_sanitize("undefined")))
#endif
void CrashReporter::CrashForTest() {
    log::Error("Crash test: the process crashes now (SIGSEGV)");
    // An address the compiler cannot know is null, so the store really happens here.
    static volatile std::uintptr_t address = 0;
    *reinterpret_cast<volatile int*>(address) = 1;
    // Keeps the promise of [[noreturn]]: if the store did not stop the process, this does.
    std::abort();
}

}  // namespace tt
