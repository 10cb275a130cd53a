#pragma once
// The remote configuration service as the game uses it: settings, fetch, the last fetch status,
// activation and the active values. Active values stay on the device between launches.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include "sdk/remoteconfig/ConfigValue.h"

namespace tt {

enum class LastFetchStatus { Success, Failure, Pending };
const char* ToString(LastFetchStatus status);

struct ConfigSettings {
    std::uint64_t fetchTimeoutInMilliseconds = 60000;
    std::uint64_t minimumFetchIntervalInMilliseconds = 12 * 3600 * 1000;
};

struct ConfigInfo {
    LastFetchStatus lastFetchStatus = LastFetchStatus::Pending;
    std::int64_t fetchTimeMs = 0;  // UTC time of the last successful fetch, 0 before any
    std::string lastFailure;       // why the last fetch failed, for the log
};

class IRemoteConfigService {
public:
    virtual ~IRemoteConfigService() = default;
    virtual ConfigSettings GetConfigSettings() const = 0;
    virtual void SetConfigSettings(const ConfigSettings& settings) = 0;
    // Blocks until the fetch has ended (answered, failed or timed out); the outcome is in Info().
    // Values fetched less than `cacheExpiration` ago are reused without asking the server.
    virtual void Fetch(std::chrono::seconds cacheExpiration) = 0;
    // The same fetch without waiting (the browser has no thread to wait on): `done` runs once it has
    // ended, on the thread its answer comes on (the main thread in the browser; at once, here, when
    // no server needs asking).
    virtual void FetchAsync(std::chrono::seconds cacheExpiration, std::function<void()> done) = 0;
    virtual ConfigInfo Info() const = 0;
    // Makes the fetched values the active ones; false when there was nothing new to activate.
    virtual bool Activate() = 0;
    virtual std::map<std::string, ConfigValue> AllValues() const = 0;
};

}  // namespace tt
