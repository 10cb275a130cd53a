#pragma once
// Logging at three levels to standard error and, once a file is set, to a log file.
// Sinks let tests and the crash reporter see every line.
#include <fmt/core.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

namespace tt::log {

enum class Level { Info = 0, Warning = 1, Error = 2 };

// Each line starts with the local time in ISO 8601 with milliseconds: "[2026-12-25T08:15:03.123] info: ...".
void Write(Level level, std::string_view message);

// The local time as "2026-12-25T08:15:03.123".
std::string FormatLocalTime(std::chrono::system_clock::time_point time);

// Lines below this level are dropped (default Info).
void SetMinLevel(Level level);
Level MinLevel();
// Parses "info", "warning" or "error"; anything else gives Info.
Level ParseLevel(std::string_view text);

// Appends every line to this file as well (creating its folder); an empty path stops file logging.
void SetFile(const std::filesystem::path& path);
// Standard error on or off (tests keep it on; benchmarks may switch it off).
void SetConsole(bool enabled);

using Sink = std::function<void(Level, std::string_view)>;
int AddSink(Sink sink);
void RemoveSink(int id);

template <typename... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Info, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Warning, fmt::format(format, std::forward<Args>(args)...));
}
template <typename... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
    Write(Level::Error, fmt::format(format, std::forward<Args>(args)...));
}

}  // namespace tt::log
