#include "engine/core/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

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
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            const int error = n < 0 ? errno : EIO;
            ::close(fd);
            ::unlink(temp.c_str());
            return Failure("cannot write", temp, error);
        }
        written += static_cast<std::size_t>(n);
    }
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

}  // namespace tt
