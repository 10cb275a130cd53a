#pragma once
// The start-up's online part, for the loading scene: creates the remote configuration and database
// clients from the settings, starts the configuration fetch (worker thread) and the text download,
// and waits for them with StartupWait. A service that does not answer in time is given up: the
// configuration is built from the packaged and stored values, the texts come from the cache or the
// package. The time service is the loading scene's: it marks StartupWait::Service::Time itself.
#include <cstdint>
#include <filesystem>
#include <memory>

#include "gamecore/data/loader/StartupWait.h"
#include "gamecore/localization/LocaleData.h"
#include "sdk/net/HttpClient.h"

namespace tt {

class MainGameData;
class RealtimeDatabase;
struct GameSettings;

class StartupServices {
public:
    // `poster` runs work on the main thread (MainThreadDispatcher::Post). `localeServices` gives the
    // stored settings and the clock; its data folder and database are filled in here.
    StartupServices(MainGameData& data, LocaleData& locale, const GameSettings& settings,
                    const std::filesystem::path& dataDir, HttpClient::Poster poster,
                    LocaleServices localeServices, StartupWaitLimits limits = {});
    ~StartupServices();

    void Start(std::int64_t nowMs);
    // Every frame, with the real time; true once the three services are settled.
    bool Update(std::int64_t nowMs) { return wait_.Update(nowMs); }
    StartupWait& Wait() { return wait_; }

private:
    MainGameData& data_;
    LocaleData& locale_;
    HttpClient::Poster poster_;
    std::unique_ptr<HttpClient> http_;
    std::unique_ptr<RealtimeDatabase> database_;
    StartupWait wait_;
    bool configOnline_ = false;
    // Last, so it ends first: work posted to the main thread does nothing once this object is gone.
    ConnectionSet connections_;
};

}  // namespace tt
