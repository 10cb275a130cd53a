/*
 * Fetches single JSON values over HTTP and hands them on as text. GetValueAsync is a thin layer
 * over ReadValueAsync, which checks the path, builds the address and sorts the answer. Failure,
 * bad JSON and a stored null all reach the reader as no value.
 */
#include "sdk/database/RealtimeDatabase.h"

#include <nlohmann/json.hpp>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "sdk/net/HttpClient.h"

namespace tt {

bool RealtimeDatabase::IsSafePath(const std::string& path) {
    if (path.empty() || path.front() == '/' || path.back() == '/') return false;
    char previous = '/';
    for (char c : path) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                           c == '_' || c == '-';
        // A slash counts only after a plain character: "users/7" passes, "a//b" does not. Dots,
        // '?' and '%' are refused, so a path cannot alter the rest of the address.
        if (!plain && !(c == '/' && previous != '/')) return false;
        previous = c;
    }
    return true;
}

void RealtimeDatabase::GetValueAsync(const std::string& path,
                                     std::function<void(std::optional<std::string>)> done) {
    // The reader only wraps the value, so `done` itself runs where the poster runs it.
    ReadValueAsync(path, [done = std::move(done)](std::optional<std::string> value) {
        return std::function<void()>([done, value = std::move(value)] { done(value); });
    });
}

void RealtimeDatabase::ReadValueAsync(const std::string& path, Reader read) {
    if (!Enabled() || !IsSafePath(path)) {
        if (Enabled()) log::Error("Database: refused path \"{}\"", path);
        // The reader still gets its one call, and the caller is not left waiting.
        if (auto work = read(std::nullopt)) work();
        return;
    }
    std::string base = baseUrl_;
    while (!base.empty() && base.back() == '/') base.pop_back();
    HttpRequest request;
    request.url = base + "/" + path + ".json";
    request.headers = {{"Accept", "application/json"}};
    // The largest value the game reads from the database is the text table.
    request.maxAnswerBytes = HttpAnswerLimit::Texts;
    http_.SendAndRead(std::move(request), [path, read = std::move(read)](HttpResponse response) {
        if (!response.Ok()) {
            log::Warning("Database: reading \"{}\" failed ({})", path,
                         response.error.empty() ? "HTTP " + std::to_string(response.status) : response.error);
            return read(std::nullopt);
        }
        const auto value = json_limits::ParseOrDiscard(response.body);
        if (value.is_discarded()) {
            log::Warning("Database: the value at \"{}\" is not JSON", path);
            return read(std::nullopt);
        }
        if (value.is_null()) return read(std::nullopt);
        // The original text is passed on; the parsed value served only as a check.
        return read(std::move(response.body));
    });
}

}  // namespace tt
