#pragma once
// The folders the game writes to: persistent data (saves, stored settings, the log) and a
// temporary cache. By default they follow the desktop's conventions; --data-dir puts both in one
// folder (the cache in its "cache" subfolder).
#include <filesystem>

namespace tt {

class Paths {
public:
    static const std::filesystem::path& PersistentDataPath();
    static const std::filesystem::path& TemporaryCachePath();

    // Both folders under dir; an empty path goes back to the defaults.
    static void SetDataDir(const std::filesystem::path& dir);
    // Creates both folders; throws std::runtime_error naming the folder when that fails.
    static void CreateFolders();

    // $XDG_DATA_HOME/trinket-trove, else ~/.local/share/trinket-trove.
    static std::filesystem::path DefaultPersistentPath();
    // $XDG_CACHE_HOME/trinket-trove, else ~/.cache/trinket-trove.
    static std::filesystem::path DefaultCachePath();
};

}  // namespace tt
