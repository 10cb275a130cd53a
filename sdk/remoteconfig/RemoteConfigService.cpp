/*
 * Fetches configuration values over HTTP, keeps them on disk and makes them active on request. A
 * fetch runs through StartFetch, which may settle it without the server, then FetchRequest, the
 * client and TakeAnswer, which fills fetched_; Activate then copies fetched_ to active_, the only
 * map AllValues reads. mutex_ guards the settings, the status and both maps, and is not held while
 * an answer is awaited. Load restores the state at construction, and Store writes it after each
 * successful answer and each activation.
 */
#include "sdk/remoteconfig/RemoteConfigService.h"

#include <fmt/format.h>

#include <unistd.h>
#include <chrono>

#include <cstdio>
#include <fstream>
#include <future>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>

#include "engine/core/AtomicFile.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "sdk/net/HttpClient.h"

namespace tt {

namespace {

using nlohmann::json;

std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The alphabet has 64 symbols, so each pick carries 6 bits and 22 picks give 132 bits. The range 0
// to 63 includes both ends and leaves out the string's closing null.
std::string NewInstanceId() {
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
    std::random_device device;
    std::uniform_int_distribution<int> pick(0, 63);
    std::string id;
    for (int i = 0; i < 22; ++i) id += alphabet[pick(device)];
    return id;
}

// Values become text whatever their JSON type: "abc" stays abc without quotes, 5 becomes "5" and
// true becomes "true", which ConfigValue can read back. Anything but an object gives an empty map.
std::map<std::string, std::string> ReadEntries(const json& object) {
    std::map<std::string, std::string> entries;
    if (!object.is_object()) return entries;
    for (const auto& [key, value] : object.items()) {
        entries[key] = value.is_string() ? value.get<std::string>() : value.dump();
    }
    return entries;
}

}  // namespace

// An empty clock falls back to the system time in milliseconds; a given one must use the same
// unit, as ages are compared in milliseconds.
RemoteConfigService::RemoteConfigService(std::string baseUrl, std::string projectName,
                                         std::filesystem::path storageFile, AppInstanceInfo app, Clock clock)
    : baseUrl_(std::move(baseUrl)),
      projectName_(std::move(projectName)),
      storageFile_(std::move(storageFile)),
      app_(std::move(app)),
      clock_(clock ? std::move(clock) : Clock(SystemNowMs)),
      // Answers are handled on the client's own worker: the fetch waits for them on its thread.
      http_(std::make_unique<HttpClient>([](std::function<void()> work) { work(); }, 1)) {
    Load();
}

// Defined here because destroying the client needs its complete type, which this file includes.
RemoteConfigService::~RemoteConfigService() = default;

std::filesystem::path RemoteConfigService::StorageFileIn(const std::filesystem::path& dataDir) {
    return dataDir / "remote_config_values.json";
}

std::string RemoteConfigService::FetchUrl() const {
    // Trailing slashes go first, so a base with or without them gives the same address.
    std::string base = baseUrl_;
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base + "/v1/projects/" + projectName_ + "/namespaces/firebase:fetch";
}

ConfigSettings RemoteConfigService::GetConfigSettings() const {
    std::lock_guard lock(mutex_);
    return settings_;
}

void RemoteConfigService::SetConfigSettings(const ConfigSettings& settings) {
    std::lock_guard lock(mutex_);
    settings_ = settings;
}

ConfigInfo RemoteConfigService::Info() const {
    std::lock_guard lock(mutex_);
    return info_;
}

// The cast to whole seconds cuts off the rest: 1500 ms becomes 1 s, and anything under 1000 ms
// becomes 0, which makes StartFetch ask the server each time. GetConfigSettings has released the
// lock before the other Fetch takes it.
void RemoteConfigService::Fetch() {
    Fetch(std::chrono::duration_cast<std::chrono::seconds>(
        std::chrono::milliseconds(GetConfigSettings().minimumFetchIntervalInMilliseconds)));
}

void RemoteConfigService::Fetch(std::chrono::seconds cacheExpiration) {
    const std::optional<std::chrono::milliseconds> timeout = StartFetch(cacheExpiration);
    if (!timeout) return;
    // The promise is shared with the callback, so an answer that comes after the wait was given up
    // still has a valid place to go.
    auto answer = std::make_shared<std::promise<HttpResponse>>();
    std::future<HttpResponse> answered = answer->get_future();
    http_->Send(FetchRequest(*timeout),
                [answer](HttpResponse response) { answer->set_value(std::move(response)); });
    // The client ends every exchange within its time-out; the margin only guards against a stuck worker.
    HttpResponse response;
    // With the default time-out of 60000 ms this waits at most 65 seconds.
    if (answered.wait_for(*timeout + std::chrono::seconds(5)) == std::future_status::ready) {
        response = answered.get();
    } else {
        response.timedOut = true;
        response.error = "no answer";
    }
    TakeAnswer(response, *timeout);
}

void RemoteConfigService::FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) {
    const std::optional<std::chrono::milliseconds> timeout = StartFetch(cacheExpiration);
    // None means StartFetch has already set the final status, so done can run at once on the
    // caller's thread.
    if (!timeout) return done();
    const std::chrono::milliseconds limit = *timeout;
    // The client is the service's own: destroyed with it, it drops the answer unseen.
    http_->Send(FetchRequest(limit), [this, limit, done = std::move(done)](HttpResponse response) {
        TakeAnswer(response, limit);
        done();
    });
}

// Decides whether the server must be asked. None means the fetch is already over, either as a
// success from stored values or as a failure for want of an address; otherwise the status is
// Pending and the result is the time-out, fixed now so that later settings do not change a running
// fetch.
std::optional<std::chrono::milliseconds> RemoteConfigService::StartFetch(
    std::chrono::seconds cacheExpiration) {
    std::lock_guard lock(mutex_);
    const std::int64_t age = clock_() - info_.fetchTimeMs;
    // With a 12-hour expiration the limit is 43200 * 1000 = 43200000 ms, so values one hour old
    // (3600000 ms) are reused. A negative age means the clock was set back; the server is then
    // asked, as the age tells nothing. A time of 0 means no successful fetch yet.
    if (info_.fetchTimeMs > 0 && age >= 0 && age < cacheExpiration.count() * 1000) {
        // Fetched recently enough: the stored values count as this fetch.
        info_.lastFetchStatus = LastFetchStatus::Success;
        info_.lastFailure.clear();
        return std::nullopt;
    }
    if (baseUrl_.empty()) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFailure = "no service address";
        return std::nullopt;
    }
    info_.lastFetchStatus = LastFetchStatus::Pending;
    return std::chrono::milliseconds(settings_.fetchTimeoutInMilliseconds);
}

HttpRequest RemoteConfigService::FetchRequest(std::chrono::milliseconds timeout) const {
    HttpRequest request;
    request.method = "POST";
    request.url = FetchUrl();
    request.timeout = timeout;
    request.maxAnswerBytes = HttpAnswerLimit::Configuration;
    request.headers = {{"Content-Type", "application/json"}, {"Accept", "application/json"}};
    // The lock covers just the copy of the identifier, not the building of the body.
    std::string instanceId;
    {
        std::lock_guard lock(mutex_);
        instanceId = appInstanceId_;
    }
    request.body = json{{"appInstanceId", instanceId},
                        {"appInstanceIdToken", ""},
                        {"appId", app_.appId},
                        {"countryCode", app_.countryCode},
                        {"languageCode", app_.languageCode},
                        {"platformVersion", app_.platformVersion},
                        {"timeZone", app_.timeZone},
                        {"appVersion", app_.appVersion},
                        {"appBuild", app_.appBuild},
                        {"packageName", app_.packageName},
                        {"sdkVersion", app_.sdkVersion},
                        {"analyticsUserProperties", json::object()}}
                       .dump();
    return request;
}

// Sorts the response into one failure text or a parsed answer before taking the lock, so that
// parsing does not hold up readers. The time-out is tested first because such a response may carry
// an error text as well.
void RemoteConfigService::TakeAnswer(const HttpResponse& response, std::chrono::milliseconds timeout) {
    std::string failure;
    std::optional<FetchAnswer> read;
    if (response.timedOut) {
        failure = fmt::format("no answer within {} ms", timeout.count());
    } else if (!response.error.empty()) {
        failure = response.error;
    } else if (!response.Ok()) {
        failure = fmt::format("HTTP {}", response.status);
    } else {
        read = ReadFetchBody(response.body);
        if (!read) failure = fmt::format("unreadable answer ({} bytes)", response.body.size());
    }

    std::lock_guard lock(mutex_);
    // A failure leaves the fetched values and the time of the last success as they were, so an
    // earlier fetch stays usable. Past this point read is set, since each path without it filled
    // in a failure.
    if (!failure.empty()) {
        info_.lastFetchStatus = LastFetchStatus::Failure;
        info_.lastFailure = failure;
        return;
    }
    if (read->state == "NO_TEMPLATE" || read->state == "EMPTY_CONFIG") {
        fetched_.clear();
    } else if (read->state != "NO_CHANGE" || read->entries) {
        fetched_ = read->entries.value_or(std::map<std::string, std::string>{});
    }
    fetchedNotActivated_ = true;
    info_.lastFetchStatus = LastFetchStatus::Success;
    info_.lastFailure.clear();
    info_.fetchTimeMs = clock_();
    Store();
}

// The types are checked first because value() throws on a state that is not a string, and indexing
// a const object needs the key to exist. A missing state counts as UPDATE; missing entries stay
// none, which TakeAnswer tells apart from an empty object.
std::optional<RemoteConfigService::FetchAnswer> RemoteConfigService::ReadFetchBody(const std::string& text) {
    const json body = json_limits::ParseOrDiscard(text);
    if (!body.is_object() || (body.contains("entries") && !body["entries"].is_object()) ||
        (body.contains("state") && !body["state"].is_string()))
        return std::nullopt;
    FetchAnswer answer{body.value("state", std::string("UPDATE")), std::nullopt};
    if (body.contains("entries")) answer.entries = ReadEntries(body["entries"]);
    return answer;
}

// The fetched values are copied, not moved, because a later NO_CHANGE answer builds on them.
bool RemoteConfigService::Activate() {
    std::lock_guard lock(mutex_);
    if (!fetchedNotActivated_) return false;
    active_ = fetched_;
    fetchedNotActivated_ = false;
    Store();
    return true;
}

// Returns a copy made under the lock, so a later activation does not change a map the caller
// holds.
std::map<std::string, ConfigValue> RemoteConfigService::AllValues() const {
    std::lock_guard lock(mutex_);
    std::map<std::string, ConfigValue> values;
    for (const auto& [key, text] : active_) values.emplace(key, ConfigValue(text));
    return values;
}

// A missing file is the normal first start and leaves the defaults, without a warning.
void RemoteConfigService::Load() {
    std::lock_guard lock(mutex_);
    std::ifstream in(storageFile_, std::ios::binary);
    if (in) {
        std::ostringstream text;
        text << in.rdbuf();
        // Closed before parsing, so the file is no longer open here if it has to be set aside.
        in.close();
        const json stored = json_limits::ParseOrDiscard(text.str());
        std::string problem = stored.is_object() ? std::string() : "not a JSON object";
        if (problem.empty()) {
            try {
                appInstanceId_ = stored.value("appInstanceId", std::string());
                active_ = ReadEntries(stored.value("active", json::object()));
                fetched_ = ReadEntries(stored.value("fetched", json::object()));
                fetchedNotActivated_ = stored.value("fetchedNotActivated", false);
                // Read as raw JSON so that a time of the wrong type becomes 0, which only causes a
                // new fetch, instead of throwing and losing the values too.
                const json time = stored.value("fetchTimeMs", json());
                info_.fetchTimeMs = time.is_number_integer() ? time.get<std::int64_t>() : 0;
            } catch (const json::exception& e) {
                problem = e.what();
                // The exception may come after some fields were filled, for example when
                // fetchedNotActivated is a text, so all of them are reset and no half-read state
                // remains.
                appInstanceId_.clear();
                active_.clear();
                fetched_.clear();
                fetchedNotActivated_ = false;
                info_.fetchTimeMs = 0;
            }
        }
        if (!problem.empty()) {
            // A damaged file only loses cached values: the next fetch brings them back. It is kept
            // aside so that the next store does not silently replace what was there.
            const std::filesystem::path aside = SetAsideDamaged(storageFile_);
            log::Warning(
                "Remote configuration: {} is damaged ({}); kept aside as {}, starting without stored values",
                storageFile_.string(), json_limits::ShortenText(problem, 200), aside.string());
        }
    }
    // Covers a first start, a damaged file and a file without an identifier. The new one reaches
    // the disk with the next Store.
    if (appInstanceId_.empty()) appInstanceId_ = NewInstanceId();
}

// Takes no lock itself: the caller must hold mutex_, as TakeAnswer and Activate do. A failed write
// is only logged, and the values in memory stay in use.
void RemoteConfigService::Store() const {
    const json stored{{"appInstanceId", appInstanceId_},
                      {"active", active_},
                      {"fetched", fetched_},
                      {"fetchedNotActivated", fetchedNotActivated_},
                      {"fetchTimeMs", info_.fetchTimeMs}};
    // The result of creating the directory is not examined; if the directory is missing, the write
    // below fails and reports it.
    std::error_code error;
    std::filesystem::create_directories(storageFile_.parent_path(), error);
    if (const std::string failure = WriteFileAtomically(storageFile_, stored.dump(2)); !failure.empty())
        log::Warning("Remote configuration: {}", failure);
}

}  // namespace tt
