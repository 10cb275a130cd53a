#include "gamecore/data/loader/StartupServices.h"

#include "engine/core/Log.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/settings/GameSettings.h"
#include "sdk/database/RealtimeDatabase.h"
#include "sdk/remoteconfig/RemoteConfigService.h"

namespace tt {

StartupServices::StartupServices(MainGameData& data, LocaleData& locale, const GameSettings& settings,
                                 const std::filesystem::path& dataDir, HttpClient::Poster poster,
                                 LocaleServices localeServices, StartupWaitLimits limits)
    : data_(data),
      locale_(locale),
      poster_(poster),
      http_(std::make_unique<HttpClient>(poster)),
      wait_(limits) {
    RemoteConfigData& config = data_.RemoteConfig();
    // The service keeps the values activated before even when it is off: they still serve.
    configOnline_ = settings.services.remoteConfig.Enabled();
    if (configOnline_) {
        config.SetService(std::make_shared<RemoteConfigService>(settings.services.remoteConfig.url,
                                                                config.projectName,
                                                                RemoteConfigService::StorageFileIn(dataDir)));
        config.SetMainThreadPoster(poster);
    }
    database_ = std::make_unique<RealtimeDatabase>(settings.services.database.url, *http_);
    localeServices.persistentDataPath = dataDir;
    localeServices.database = database_.get();
    locale_.SetServices(std::move(localeServices));

    connections_.Add(wait_.onTimedOut.Subscribe([this](StartupWait::Service service) {
        if (service == StartupWait::Service::RemoteConfig) data_.RemoteConfig().CreateRootFromActiveValues();
        if (service == StartupWait::Service::Texts) locale_.TryReadCache();
    }));
}

StartupServices::~StartupServices() = default;

void StartupServices::Start(std::int64_t nowMs) {
    wait_.Start(nowMs);
    locale_.TryFetchRemoteData([this] {
        log::Info("complete lang ");
        wait_.MarkReady(StartupWait::Service::Texts);
    });
    // The completion may come on a worker thread: the readiness is set on the main thread.
    auto markReady = connections_.Guard([this] {
        log::Info("complete config ");
        wait_.MarkReady(StartupWait::Service::RemoteConfig);
    });
    connections_.Add(
        data_.RemoteConfig().onCompleteFetch.Subscribe([this, markReady] { poster_(markReady); }));
    // Offline there is nothing to wait for: the records are built at once, so a start without
    // services goes on in the next frame whatever the speed of the worker threads.
    if (configOnline_) {
        data_.RemoteConfig().FetchConfigAsync();
    } else {
        data_.RemoteConfig().FetchConfig();
    }
}

}  // namespace tt
