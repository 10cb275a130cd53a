/*
 * Fills a group's pictures from a disk cache, downloading the ones that are absent. ProcessGroup
 * works in three steps: each address becomes a cache file, fetched one at a time when missing; the
 * files present are read into memory by key; the group then makes its own things of the bytes and
 * names the damaged ones, which are moved aside. The group's path entries are rewritten in place
 * along the way.
 */
#include "gamecore/data/loader/AssetPreload.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/AtomicFile.h"
#include "engine/core/Log.h"

namespace tt {

AssetPreload::AssetPreload(MainGameData& data, std::filesystem::path cacheFolder, HttpClient::Poster poster)
    : data_(data), cacheFolder_(std::move(cacheFolder)), http_(std::move(poster)) {}

std::string AssetPreload::CacheFileName(const std::string& address) {
    // The query is cut off before the last slash is sought, so a slash inside it does no harm:
    // "host/pics/a.png?from=x/y" gives "host/pics/a.png", then "a.png". An address ending in a
    // slash gives an empty name.
    std::string name = address.substr(0, address.find('?'));
    name = name.substr(name.find_last_of('/') == std::string::npos ? 0 : name.find_last_of('/') + 1);
    // The name comes from outside: only a plain file name may name a file in the cache.
    if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos) return {};
    return name;
}

Routine AssetPreload::LoadAll() {
    loading_ = true;
    if (preloadsSprite_) co_await ProcessGroup(*preloadsSprite_);
    loading_ = false;
}

Routine AssetPreload::ProcessGroup(IPreloadable& group) {
    std::vector<std::pair<std::string, std::filesystem::path>> cached;
    for (tt::LoadPath& entry : group.LoadPath()) {
        const std::string name = CacheFileName(entry.path);
        if (name.empty()) {
            if (!entry.path.empty())
                log::Warning("Preload: \"{}\" names no file; skipped", HttpClient::LoggableUrl(entry.path));
            continue;
        }
        const std::filesystem::path file = cacheFolder_ / name;
        // Listed before the download, so a failed one stays in the list; the existence check in
        // the reading loop drops it.
        cached.emplace_back(entry.key, file);
        if (std::filesystem::exists(file)) {
            entry.path = file.string();
            continue;
        }
        // Shared with the callback, which may run after this routine is gone and still needs a
        // place to write.
        auto answer = std::make_shared<std::optional<HttpResponse>>();
        HttpRequest request;
        request.url = entry.path;
        request.maxAnswerBytes = HttpAnswerLimit::Picture;
        http_.Send(std::move(request), [answer](HttpResponse response) { *answer = std::move(response); });
        Until answered([answer] { return answer->has_value(); });
        co_await answered;
        const HttpResponse& response = **answer;
        if (!response.Ok()) {
            // The entry keeps its address here, so a later run asks for it again.
            log::Error("Preload: {}: {}", HttpClient::LoggableUrl(entry.path),
                       response.error.empty() ? "status " + std::to_string(response.status) : response.error);
            continue;
        }
        std::error_code ec;
        std::filesystem::create_directories(cacheFolder_, ec);
        if (const std::string failure = WriteFileAtomically(file, response.body); !failure.empty())
            log::Error("Preload: {}", failure);
        entry.path = file.string();
    }
    std::map<std::string, std::vector<std::uint8_t>> bytes;
    for (const auto& [key, file] : cached) {
        if (!std::filesystem::exists(file)) continue;
        try {
            bytes[key] = AssetDatabase::ReadFile(file);
        } catch (const std::exception& e) {
            // A file that cannot be read gets no entry in the map, so the group is not asked to
            // judge it.
            log::Warning("Preload: {}", e.what());
        }
    }
    // A damaged picture would otherwise stay cached for ever (a cached file is never fetched again):
    // it goes aside, and the next preload fetches it anew.
    for (const std::string& key : group.ProcessFile(bytes)) {
        const auto place =
            std::find_if(cached.begin(), cached.end(), [&key](const auto& c) { return c.first == key; });
        if (place == cached.end()) continue;
        std::string failure;
        const std::filesystem::path aside = SetAsideDamaged(place->second, &failure);
        if (failure.empty()) {
            log::Warning("Preload: {} is damaged; kept aside as {}, fetched again next time",
                         place->second.string(), aside.string());
        } else {
            log::Error("Preload: {} is damaged and cannot be set aside: {}", place->second.string(), failure);
        }
    }
}

}  // namespace tt
