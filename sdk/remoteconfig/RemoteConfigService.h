#pragma once
// The remote configuration service over its REST fetch protocol:
//     POST <base>/v1/projects/<project>/namespaces/firebase:fetch   {"appInstanceId": ..., ...}
//     -> {"entries": {"key": "value", ...}, "state": "UPDATE" | "NO_CHANGE" | "NO_TEMPLATE" | "EMPTY_CONFIG"}
// Fetched and active values, the last fetch time and the app instance id live in one file in the
// data folder (written atomically), so the activated values survive the launch.
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include "sdk/net/HttpClient.h"
#include "sdk/remoteconfig/IRemoteConfigService.h"

namespace tt {

// What the fetch tells the service about this installation.
struct AppInstanceInfo {
    std::string appId = "trinket-trove-desktop";
    std::string packageName = "com.trinkettrove.game";
    std::string appVersion = "1.0.0";
    std::string appBuild = "1";
    std::string sdkVersion = "desktop-1";
    std::string languageCode = "en";
    std::string countryCode = "US";
    std::string platformVersion = "desktop";
    std::string timeZone = "UTC";
};

class RemoteConfigService final : public IRemoteConfigService {
public:
    using Clock = std::function<std::int64_t()>;  // UTC milliseconds

    // `baseUrl` empty: every fetch fails at once ("no service address"); stored values still serve.
    RemoteConfigService(std::string baseUrl, std::string projectName, std::filesystem::path storageFile,
                        AppInstanceInfo app = {}, Clock clock = {});
    ~RemoteConfigService() override;

    // The storage file in a data folder.
    static std::filesystem::path StorageFileIn(const std::filesystem::path& dataDir);

    ConfigSettings GetConfigSettings() const override;
    void SetConfigSettings(const ConfigSettings& settings) override;
    void Fetch(std::chrono::seconds cacheExpiration) override;
    void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) override;
    // Fetch honouring the minimum fetch interval of the settings.
    void Fetch();
    ConfigInfo Info() const override;
    bool Activate() override;
    std::map<std::string, ConfigValue> AllValues() const override;

    std::string FetchUrl() const;

    // A fetch answer's body: its state ("UPDATE" when it names none) and its entries when it
    // carries them; empty when the body is not such an answer.
    struct FetchAnswer {
        std::string state;
        std::optional<std::map<std::string, std::string>> entries;
    };
    static std::optional<FetchAnswer> ReadFetchBody(const std::string& body);

private:
    void Load();
    void Store() const;  // under the lock
    // The time-out to ask the server with; none when the fetch is settled without it (values
    // fetched recently enough, or no address).
    std::optional<std::chrono::milliseconds> StartFetch(std::chrono::seconds cacheExpiration);
    HttpRequest FetchRequest(std::chrono::milliseconds timeout) const;
    // Takes the server's answer (or its absence) as the fetch's outcome.
    void TakeAnswer(const HttpResponse& response, std::chrono::milliseconds timeout);

    const std::string baseUrl_;
    const std::string projectName_;
    const std::filesystem::path storageFile_;
    const AppInstanceInfo app_;
    const Clock clock_;
    std::unique_ptr<HttpClient> http_;

    mutable std::mutex mutex_;
    ConfigSettings settings_;
    ConfigInfo info_;
    std::string appInstanceId_;
    std::map<std::string, std::string> fetched_;
    std::map<std::string, std::string> active_;
    bool fetchedNotActivated_ = false;
};

}  // namespace tt
