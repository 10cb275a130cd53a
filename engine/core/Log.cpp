#include "engine/core/Log.h"

#include <chrono>
#include <cstdio>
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
        if (level < s.minLevel) return;
        const auto now = std::chrono::system_clock::now();
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count();
        const std::string line =
            fmt::format("[{}.{:03}] {}: {}\n", ms / 1000, ms % 1000, LevelName(level), message);
        if (s.console) std::fputs(line.c_str(), stderr);
        if (s.file.is_open()) s.file << line << std::flush;
        sinks = s.sinks;
    }
    // Sinks run outside the lock so that they may log themselves.
    for (auto& [id, sink] : sinks) sink(level, message);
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
    const int id = ++s.nextSink;
    s.sinks[id] = std::move(sink);
    return id;
}

void RemoveSink(int id) {
    std::lock_guard lock(Get().mutex);
    Get().sinks.erase(id);
}

}  // namespace tt::log
