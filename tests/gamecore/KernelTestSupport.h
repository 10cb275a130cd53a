#pragma once
// Shared pieces of the kernel tests: a settable clock, a save file in memory, a pass-through
// cipher stage, and a log catcher.
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "gamecore/saves/IEncodeProcessor.h"
#include "gamecore/saves/IFileWorker.h"
#include "gamecore/timings/ITimeWorker.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt::test {

// UTC milliseconds of 2024-03-07 12:00:00.
constexpr std::int64_t kStartUtc = 1709812800000;

class FakeClock final : public ITimeWorker {
public:
    Event<>& OnConnectionError() override { return error; }
    Event<>& OnCompleteGetTime() override { return complete; }
    Event<>& OnTryGetTime() override { return start; }
    std::int64_t GetCurrentUTCTimeMills() override { return now; }
    void Refresh() override {}

    std::int64_t now = kStartUtc;
    Event<> error, complete, start;
};

// Installs a FakeClock as the process's time worker for the life of the object.
class ClockScope {
public:
    ClockScope() : clock_(std::make_shared<FakeClock>()) {
        TimeUtil::ResetForTests();
        TimeUtil::InitWorker(clock_);
    }
    ~ClockScope() { TimeUtil::ResetForTests(); }
    FakeClock& operator*() const { return *clock_; }
    FakeClock* operator->() const { return clock_.get(); }

private:
    std::shared_ptr<FakeClock> clock_;
};

// The file, its backup and what was set aside, shared so that a test can look at them and hand
// the same "disk" to a second worker.
struct MemoryDisk {
    std::optional<Bytes> file;
    std::optional<Bytes> backup;
    std::vector<Bytes> setAside;
    int writes = 0;
};

class MemoryFileWorker final : public IFileWorker {
public:
    MemoryFileWorker(std::shared_ptr<MemoryDisk> disk, std::string prefix)
        : disk_(std::move(disk)), prefix_(std::move(prefix)) {}

    bool SaveBytes(const Bytes& bytes, const std::string&, WriteDurability) override {
        if (disk_->file) disk_->backup = disk_->file;
        disk_->file = bytes;
        ++disk_->writes;
        return true;
    }
    Bytes ReadBytes() override {
        if (!disk_->file) throw std::runtime_error(FilePath() + " is missing");
        return *disk_->file;
    }
    bool CheckSavesExist() override { return disk_->file || disk_->backup; }
    std::optional<Bytes> ReadBackupBytes() override { return disk_->backup; }
    std::string SetAsideBroken(const std::string&) override {
        if (!disk_->file) return {};
        disk_->setAside.push_back(*disk_->file);
        disk_->file.reset();
        return FilePath() + ".broken-" + std::to_string(disk_->setAside.size());
    }
    const std::string& NamePrefix() const override { return prefix_; }
    std::string FilePath() const override { return "sav_" + prefix_ + ".bin"; }
    std::string BackupPath() const override { return "sav_" + prefix_ + ".bak"; }

private:
    std::shared_ptr<MemoryDisk> disk_;
    std::string prefix_;
};

class PassThroughEncoder final : public IEncodeProcessor {
public:
    Bytes Encode(const Bytes& plain) override { return plain; }
    Bytes Decode(const Bytes& stored) override { return stored; }
};

// Collects every log line written while it lives.
class LogCatcher {
public:
    LogCatcher()
        : id_(log::AddSink([this](log::Level level, std::string_view line) {
              lines.push_back({level, std::string(line)});
          })) {}
    ~LogCatcher() { log::RemoveSink(id_); }
    bool Contains(log::Level level, const std::string& part) const {
        for (const auto& line : lines) {
            if (line.level == level && line.text.find(part) != std::string::npos) return true;
        }
        return false;
    }
    struct Line {
        log::Level level;
        std::string text;
    };
    std::vector<Line> lines;

private:
    int id_;
};

inline Bytes ToBytes(const std::string& text) {
    return Bytes(text.begin(), text.end());
}

}  // namespace tt::test
