/*
 * Works out where the data and cache folders are, from the environment or from a folder the caller
 * sets, and creates them on request. One process-wide state is filled with the defaults on first
 * access. The getters return references into it, so a later SetDataDir also changes what an
 * earlier reference shows. CreateFolders makes only the folders current at that moment, so
 * SetDataDir belongs before it.
 */
#include "engine/core/Paths.h"

#include <cstdlib>
#include <stdexcept>
#include <system_error>

namespace tt {
namespace {

constexpr const char* kAppFolder = "trinket-trove";

struct State {
    bool set = false;
    std::filesystem::path persistent;
    std::filesystem::path cache;
};

State& Get() {
    static State state;
    if (!state.set) {
        state.persistent = Paths::DefaultPersistentPath();
        state.cache = Paths::DefaultCachePath();
        state.set = true;
    }
    return state;
}

std::filesystem::path FromEnvironment(const char* variable, const char* homeRelative) {
    // A variable that is set but empty counts as unset and falls through to the next choice.
    if (const char* value = std::getenv(variable); value && *value)
        return std::filesystem::path(value) / kAppFolder;
    if (const char* home = std::getenv("HOME"); home && *home) {
        return std::filesystem::path(home) / homeRelative / kAppFolder;
    }
    // No home at all (a bare service account): next to the working folder.
    return std::filesystem::current_path() / (std::string(kAppFolder) + "-data");
}

}  // namespace

std::filesystem::path Paths::DefaultPersistentPath() {
    return FromEnvironment("XDG_DATA_HOME", ".local/share");
}
std::filesystem::path Paths::DefaultCachePath() {
    return FromEnvironment("XDG_CACHE_HOME", ".cache");
}

const std::filesystem::path& Paths::PersistentDataPath() {
    return Get().persistent;
}
const std::filesystem::path& Paths::TemporaryCachePath() {
    return Get().cache;
}

void Paths::SetDataDir(const std::filesystem::path& dir) {
    State& s = Get();
    if (dir.empty()) {
        s.persistent = DefaultPersistentPath();
        s.cache = DefaultCachePath();
        return;
    }
    // Made absolute now, so a later change of working folder does not move the data.
    s.persistent = std::filesystem::absolute(dir);
    s.cache = s.persistent / "cache";
}

void Paths::CreateFolders() {
    for (const auto& folder : {PersistentDataPath(), TemporaryCachePath()}) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);
        if (ec || !std::filesystem::is_directory(folder)) {
            throw std::runtime_error("cannot create the folder " + folder.string() + ": " +
                                     (ec ? ec.message() : "a file is in the way"));
        }
    }
}

}  // namespace tt
