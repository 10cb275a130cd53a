#pragma once
// Writing a file so that a crash or a full disk never leaves it half written: the bytes go to a
// temporary file beside it, which is flushed to the disk and then renamed over the old one.
#include <filesystem>
#include <string>
#include <string_view>

namespace tt {

// Returns an empty string on success, else what went wrong (naming the file). The old file is
// untouched on failure and the temporary file is removed.
std::string WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace tt
