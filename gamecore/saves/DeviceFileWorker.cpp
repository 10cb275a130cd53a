#include "gamecore/saves/DeviceFileWorker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include "engine/core/Log.h"

namespace tt {
namespace fs = std::filesystem;
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

// Writes the whole file and makes it durable before anyone renames it into place.
std::error_code WriteDurably(const fs::path& path, const Bytes& bytes) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return LastError();
    std::error_code error;
    std::size_t written = 0;
    while (written < bytes.size() && !error) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n >= 0) {
            written += static_cast<std::size_t>(n);
        } else if (errno != EINTR) {
            error = LastError();
        }
    }
    if (!error && ::fsync(fd) != 0) error = LastError();
    if (::close(fd) != 0 && !error) error = LastError();
    return error;
}

std::error_code SyncFile(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error;
    if (::fsync(fd) != 0) error = LastError();
    ::close(fd);
    return error;
}

// A rename is only durable once its folder is synced.
void SyncFolder(const fs::path& folder) {
    SyncFile(folder, O_RDONLY | O_DIRECTORY);
}

Bytes ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(
            fmt::format("save file {} cannot be read: {}", path.string(), std::strerror(errno)));
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error(fmt::format("save file {} cannot be read to its end", path.string()));
    return bytes;
}

std::string UtcStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return fmt::format("{}-{:03}", text, ms);
}

}  // namespace

DeviceFileWorker::DeviceFileWorker(std::string namePrefix, fs::path folder)
    : namePrefix_(std::move(namePrefix)), folder_(std::move(folder)) {
    const std::string stem = std::string(NameFile) + "_" + namePrefix_;
    path_ = folder_ / (stem + ".bin");
    tempPath_ = folder_ / (stem + ".bin.tmp");
    backupPath_ = folder_ / (stem + ".bak");
}

bool DeviceFileWorker::SaveBytes(const Bytes& bytes, const std::string&) {
    std::error_code error;
    fs::create_directories(folder_, error);
    if (!error) error = WriteDurably(tempPath_, bytes);
    if (error) {
        log::Error("save {} not written ({}); the previous file is kept", path_.string(), error.message());
        fs::remove(tempPath_, error);
        return false;
    }
    KeepCurrentAsBackup();
    error = ReplaceFile(tempPath_, path_);
    if (error) {
        log::Error("save {} not replaced ({}); the previous file is kept", path_.string(), error.message());
        fs::remove(tempPath_, error);
        return false;
    }
    SyncFolder(folder_);
    isCurrentBroken_ = false;
    return true;
}

// The backup is made under a temporary name and renamed, so a crash leaves either the old or the
// new backup. A hard link costs nothing; where links are not possible the file is copied.
void DeviceFileWorker::KeepCurrentAsBackup() {
    std::error_code error;
    if (isCurrentBroken_ || !fs::is_regular_file(path_, error)) return;
    const fs::path temp = backupPath_.string() + ".tmp";
    fs::remove(temp, error);
    fs::create_hard_link(path_, temp, error);
    if (error) {
        error.clear();
        fs::copy_file(path_, temp, error);
        if (!error) error = SyncFile(temp, O_RDONLY);
    }
    if (!error) fs::rename(temp, backupPath_, error);
    if (error) {
        log::Warning("backup {} not renewed ({}); the older backup is kept", backupPath_.string(),
                     error.message());
        fs::remove(temp, error);
    }
}

std::error_code DeviceFileWorker::ReplaceFile(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    return error;
}

Bytes DeviceFileWorker::ReadBytes() {
    return ReadWhole(path_);
}

bool DeviceFileWorker::CheckSavesExist() {
    std::error_code error;
    return fs::exists(path_, error) || fs::exists(backupPath_, error);
}

std::optional<Bytes> DeviceFileWorker::ReadBackupBytes() {
    std::error_code error;
    if (!fs::exists(backupPath_, error)) return std::nullopt;
    try {
        return ReadWhole(backupPath_);
    } catch (const std::exception& e) {
        log::Error("{}", e.what());
        return std::nullopt;
    }
}

std::string DeviceFileWorker::SetAsideBroken(const std::string& reason) {
    std::error_code error;
    if (!fs::exists(path_, error)) return {};
    const std::string stem = std::string(NameFile) + "_" + namePrefix_ + ".broken-" + UtcStamp();
    fs::path target = folder_ / (stem + ".bin");
    for (int n = 2; fs::exists(target, error); ++n) target = folder_ / fmt::format("{}-{}.bin", stem, n);
    fs::rename(path_, target, error);
    if (error) {
        log::Error("save {} could not be read ({}) and could not be moved aside: {}", path_.string(), reason,
                   error.message());
        isCurrentBroken_ = true;
        return {};
    }
    SyncFolder(folder_);
    // The save worker logs the bad file with where it went and what it used instead.
    return target.string();
}

}  // namespace tt
