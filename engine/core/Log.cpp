/*
 * Formats log lines and hands them to standard error, an optional file and the registered sinks.
 * All settings sit in one State behind one mutex, which Write holds while it filters, formats and
 * prints, so lines from different threads do not mix. Sinks get the level and the bare message,
 * without the time stamp.
 */
#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <map>
#include <mutex>

namespace tt::log {
namespace {

struct State {
    std::mutex mutex;
    Level minLevel = Level::Info;
    bool console = true;
    std::ofstream file;
    std::map<int, Sink> sinks;
    int nextSink = 0;
};

// Built on first use, so logging already works while other static objects are being constructed.
State& Get() {
    static State state;
    return state;
}

const char* LevelName(Level level) {
    switch (level) {
        case Level::Info:
            return "info";
        case Level::Warning:
            return "warning";
        case Level::Error:
            return "error";
    }
    return "info";
}

}  // namespace

void Write(Level level, std::string_view message) {
    State& s = Get();
    std::map<int, Sink> sinks;
    {
        std::lock_guard lock(s.mutex);
        // Relies on the numeric order of Level: with Warning (1) as the minimum, Info (0) is
        // dropped, for the sinks too.
        if (level < s.minLevel) return;
        const std::string line = fmt::format(
            "[{}] {}: {}\n", FormatLocalTime(std::chrono::system_clock::now()), LevelName(level), message);
        if (s.console) std::fputs(line.c_str(), stderr);
        // Flushed line by line, so that lines already written are not left in the stream's buffer
        // if the program dies.
        if (s.file.is_open()) s.file << line << std::flush;
        // Working on a copy also lets a sink add or remove sinks during the loop. A sink removed
        // meanwhile still gets this message.
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that they may log themselves.
    for (auto& [id, sink] : sinks) sink(level, message);
}

std::string FormatLocalTime(std::chrono::system_clock::time_point time) {
    using namespace std::chrono;
    const auto sinceEpoch = duration_cast<milliseconds>(time.time_since_epoch());
    // Whole seconds rounded down, so that times before 1970 keep a millisecond part in 0..999.
    const auto wholeSeconds = floor<seconds>(sinceEpoch);
    // For -1500 ms, floor gives -2 s and leaves 500 ms; rounding towards zero would leave -500.
    const auto millis = (sinceEpoch - wholeSeconds).count();
    const std::time_t seconds = static_cast<std::time_t>(wholeSeconds.count());
    std::tm local{};
    // Fills the caller's own struct, unlike localtime, whose result is shared between threads.
    localtime_r(&seconds, &local);
    char buffer[32];
    const std::size_t length = std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &local);
    return fmt::format("{}.{:03}", std::string_view(buffer, length), millis);
}

void SetMinLevel(Level level) {
    std::lock_guard lock(Get().mutex);
    Get().minLevel = level;
}

Level MinLevel() {
    std::lock_guard lock(Get().mutex);
    return Get().minLevel;
}

Level ParseLevel(std::string_view text) {
    if (text == "warning") return Level::Warning;
    if (text == "error") return Level::Error;
    return Level::Info;
}

void SetFile(const std::filesystem::path& path) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    s.file.close();
    if (path.empty()) return;
    std::error_code ec;
    // The error code overload does not throw. If the folder or the file cannot be made, the stream
    // stays closed and Write skips it.
    std::filesystem::create_directories(path.parent_path(), ec);
    s.file.open(path, std::ios::app);
}

void SetConsole(bool enabled) {
    std::lock_guard lock(Get().mutex);
    Get().console = enabled;
}

int AddSink(Sink sink) {
    State& s = Get();
    std::lock_guard lock(s.mutex);
    // Ids start at 1 and are not reused, and the map is ordered by id, so sinks run in the order
    // they were added.
    const int id = ++s.nextSink;
    s.sinks[id] = std::move(sink);
    return id;
}

void RemoveSink(int id) {
    std::lock_guard lock(Get().mutex);
    Get().sinks.erase(id);
}

}  // namespace tt::log
