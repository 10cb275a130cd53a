#pragma once
// Helpers of the data and remote configuration tests.
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "gamecore/data/MainGameData.h"
#include "sdk/remoteconfig/RemoteConfigService.h"
#include "tests/common/TempFolder.h"

namespace tt::testing_support {

// Collects the log lines written while it lives.
class LogLines {
public:
    LogLines() {
        id_ = log::AddSink([this](log::Level level, std::string_view line) {
            std::lock_guard lock(mutex_);
            lines_.push_back({level, std::string(line)});
        });
    }
    ~LogLines() { log::RemoveSink(id_); }

    // Lines at `level` that contain every one of `parts`.
    int Count(log::Level level, std::initializer_list<std::string> parts) const {
        std::lock_guard lock(mutex_);
        int count = 0;
        for (const auto& [l, line] : lines_) {
            bool all = l == level;
            for (const auto& part : parts) all = all && line.find(part) != std::string::npos;
            count += all ? 1 : 0;
        }
        return count;
    }

private:
    struct Line {
        log::Level level;
        std::string text;
    };
    mutable std::mutex mutex_;
    std::vector<Line> lines_;
    int id_ = 0;
};

// Packaged data whose remote configuration serves `values` as the stored active values, the way
// they are found on the device after an earlier launch (no server needed).
inline std::shared_ptr<RemoteConfigService> ServiceWithStoredValues(
    const std::filesystem::path& dir, const std::map<std::string, std::string>& values) {
    const auto file = RemoteConfigService::StorageFileIn(dir);
    std::ofstream(file, std::ios::trunc) << nlohmann::json{{"active", values}}.dump();
    return std::make_shared<RemoteConfigService>("", "test", file);
}

}  // namespace tt::testing_support
