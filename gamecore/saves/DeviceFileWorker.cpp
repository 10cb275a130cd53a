/*
 * Keeps one save file and its backup on disk. A save goes through the engine's atomic writer,
 * which is given two callbacks: one turns the current file into the backup, the other renames the
 * new file into place. Reading does not fall back by itself; the caller sets a bad file aside and
 * then asks for the backup. isCurrentBroken_ links the two paths: it is set when a bad file could
 * not be moved, and keeps the next save from replacing the good backup with it.
 */
#include "gamecore/saves/DeviceFileWorker.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <stdexcept>

#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace tt {
namespace fs = std::filesystem;
namespace {

std::error_code LastError() {
    return {errno, std::generic_category()};
}

std::error_code SyncFile(const fs::path& path, int flags) {
    const int fd = ::open(path.c_str(), flags | O_CLOEXEC);
    if (fd < 0) return LastError();
    std::error_code error;
    // The error is taken before close, which may change errno.
    if (::fsync(fd) != 0) error = LastError();
    ::close(fd);
    return error;
}

Bytes ReadWhole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error(
            fmt::format("save file {} cannot be read: {}", path.string(), std::strerror(errno)));
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad())
        throw std::runtime_error(fmt::format("save file {} cannot be read to its end", path.string()));
    return bytes;
}

}  // namespace

DeviceFileWorker::DeviceFileWorker(std::string namePrefix, fs::path folder)
    : namePrefix_(std::move(namePrefix)), folder_(std::move(folder)) {
    const std::string stem = std::string(NameFile) + "_" + namePrefix_;
    path_ = folder_ / (stem + ".bin");
    backupPath_ = folder_ / (stem + ".bak");
}

bool DeviceFileWorker::SaveBytes(const Bytes& bytes, const std::string&, WriteDurability durability) {
    std::error_code error;
    // A folder that already exists is not an error. From here on an empty `failure` means success.
    fs::create_directories(folder_, error);
    std::string failure = error ? fmt::format("cannot create {}: {}", folder_.string(), error.message()) : "";
    if (failure.empty()) {
        AtomicWriteOptions options;
        options.durability = durability;
        options.beforeReplace = [this] { KeepCurrentAsBackup(); };
        options.replace = [this](const fs::path& from, const fs::path& to) { return ReplaceFile(from, to); };
        failure = WriteFileAtomically(
            path_, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), options);
    }
    if (!failure.empty()) {
        log::Error("save {} not written ({}); the previous file is kept", path_.string(), failure);
        return false;
    }
    // The file now in place is a fresh one, so the next save may back it up again.
    isCurrentBroken_ = false;
    return true;
}

// The backup is made under a temporary name and renamed, so a crash leaves either the old or the
// new backup. A hard link costs nothing; where links are not possible the file is copied.
void DeviceFileWorker::KeepCurrentAsBackup() {
    std::error_code error;
    // Before the first save there is nothing to keep, and a broken file would displace the last
    // good backup.
    if (isCurrentBroken_ || !fs::is_regular_file(path_, error)) return;
    const fs::path temp = backupPath_.string() + ".tmp";
    // A leftover temporary file would make the link fail, since create_hard_link does not
    // overwrite.
    fs::remove(temp, error);
    fs::create_hard_link(path_, temp, error);
    if (error) {
        error.clear();
        fs::copy_file(path_, temp, error);
        // A copy is new data: without the sync, a power loss after the rename could leave a backup
        // with incomplete contents.
        if (!error) error = SyncFile(temp, O_RDONLY);
    }
    // After linking, both names share one file until path_ is replaced. The save must therefore be
    // replaced by a rename and not written in place, or the backup would change with it.
    if (!error) fs::rename(temp, backupPath_, error);
    if (error) {
        // Logged before the clean-up, because remove overwrites `error`.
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
        // An unreadable backup is reported like an absent one, so the caller has a single case to
        // handle.
        log::Error("{}", e.what());
        return std::nullopt;
    }
}

std::string DeviceFileWorker::SetAsideBroken(const std::string& reason) {
    std::string failure;
    const fs::path target = SetAsideDamaged(path_, &failure);
    // An empty target without a failure text means there was no file to move.
    if (target.empty() && !failure.empty()) {
        log::Error("save {} could not be read ({}) and could not be moved aside: {}", path_.string(), reason,
                   failure);
        isCurrentBroken_ = true;
    }
    // The save worker logs the bad file with where it went and what it used instead.
    return target.string();
}

}  // namespace tt
