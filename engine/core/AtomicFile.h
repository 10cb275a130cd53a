#pragma once
// Writing a file so that a crash or a full disk never leaves it half written: the bytes go to a
// temporary file beside it, which is flushed to the disk and then renamed over the old one.
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <system_error>

namespace tt {

enum class WriteDurability {
    // When the write returns, the new bytes and the new name are on the disk (the folder is
    // synced after the rename).
    kNameSynced,
    // The bytes are on the disk before the rename, but the rename itself may still be lost to a
    // power cut, which then leaves the previous file whole. One folder sync less, for writes that
    // are repeated soon anyway; the next synced write in the folder makes it durable.
    kContentSynced,
};

struct AtomicWriteOptions {
    WriteDurability durability = WriteDurability::kNameSynced;
    // Runs once the temporary file is on the disk, just before it replaces the file (to keep
    // the old file as a backup, for example).
    std::function<void()> beforeReplace;
    // Puts the temporary file in the place of the file; empty: rename. Tests make it fail.
    std::function<std::error_code(const std::filesystem::path& from, const std::filesystem::path& to)>
        replace;
};

// Returns an empty string on success, else what went wrong (naming the file). The old file is
// untouched on failure and the temporary file ("<path>.tmp") is removed.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                const AtomicWriteOptions& options = {});

// Makes the renames done in the folder durable.
void SyncFolder(const std::filesystem::path& folder);

// Moves a damaged file out of the way, keeping it for a look later: "<stem>.broken-<UTC time><ext>"
// beside it, never over an earlier one. The new path; empty when there was no file or it could not be
// moved (what went wrong then goes to `failure` when given).
std::filesystem::path SetAsideDamaged(const std::filesystem::path& file, std::string* failure = nullptr);

}  // namespace tt
