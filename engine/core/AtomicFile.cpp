/*
 * Replaces a file through a temporary sibling, and moves damaged files aside under a time stamp. A
 * write runs through create, write, fsync, close, replace and folder sync in that order; once the
 * temporary file exists, a step that reports an error removes it and ends the write with a
 * message.
 */
#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>

namespace tt {
namespace {

std::string Failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + std::strerror(error);
}

}  // namespace

std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const AtomicWriteOptions& options) {
    const std::filesystem::path temp = path.string() + ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return Failure("cannot create", temp, errno);

    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        // Interrupted by a signal before anything was written: try the same range again.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            // A write that returns 0 sets no errno, so EIO stands in for it. The code is saved
            // first because close and unlink may overwrite errno.
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temp.c_str());
            return Failure("cannot write", temp, error);
        }
        written += static_cast<std::size_t>(n);
    }
    // Must come before the rename, or a power cut could leave the final name pointing at bytes
    // that never reached the disk.
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temp.c_str());
        return Failure("cannot flush", temp, error);
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(temp.c_str());
        return Failure("cannot close", temp, error);
    }
    if (options.beforeReplace) options.beforeReplace();
    std::error_code replaced;
    if (options.replace) {
        replaced = options.replace(temp, path);
    } else if (::rename(temp.c_str(), path.c_str()) != 0) {
        replaced = {errno, std::generic_category()};
    }
    if (replaced) {
        ::unlink(temp.c_str());
        return "cannot replace " + path.string() + ": " + replaced.message();
    }
    // A rename changes the folder, not the file, so the folder needs its own sync. A bare file
    // name has no parent path and means the current folder.
    if (options.durability == WriteDurability::kNameSynced)
        SyncFolder(path.has_parent_path() ? path.parent_path() : ".");
    return {};
}

void SyncFolder(const std::filesystem::path& folder) {
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

std::filesystem::path SetAsideDamaged(const std::filesystem::path& file, std::string* failure) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::exists(file, error)) return {};
    // One clock reading supplies both the seconds and the milliseconds, so they describe the same
    // instant.
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto ms =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm utc{};
    gmtime_r(&seconds, &utc);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
    const fs::path folder = file.parent_path();
    // Adding 1000 and dropping the first digit pads to three places: 7 ms becomes "1007", then
    // "007".
    const std::string stem =
        file.stem().string() + ".broken-" + stamp + "-" + std::to_string(1000 + ms).substr(1);
    const std::string ext = file.extension().string();
    fs::path target = folder / (stem + ext);
    // If that name is taken, "-2", "-3" and so on are tried, because rename would overwrite an
    // existing file.
    for (int n = 2; fs::exists(target, error); ++n) target = folder / (stem + "-" + std::to_string(n) + ext);
    fs::rename(file, target, error);
    if (error) {
        if (failure) *failure = error.message();
        return {};
    }
    SyncFolder(folder.empty() ? fs::path(".") : folder);
    return target;
}

}  // namespace tt
