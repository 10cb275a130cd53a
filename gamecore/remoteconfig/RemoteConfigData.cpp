/*
 * Runs the launch's fetch and turns its outcome into a published root, from which the getters
 * serve the twins. Control passes from PrepareFetch through the service to FetchComplete; a
 * success goes on to activation and a build, a failed status to a build from stored values, and an
 * exception to the packaged records. These ends raise onCompleteFetch, so a waiting start-up hears
 * back. Root and initor sit in one State that is replaced as a whole, so getters may run during a
 * build. The service and the poster must be set before the fetch starts.
 */
#include "gamecore/remoteconfig/RemoteConfigData.h"

#include "engine/core/Log.h"
#include "gamecore/data/MainGameData.h"

namespace tt {
namespace {

#ifdef __EMSCRIPTEN__
constexpr bool kWorkerThreads = false;
#else
constexpr bool kWorkerThreads = true;
#endif

}  // namespace

RemoteConfigData::~RemoteConfigData() {
    // Both threads use this object, and destroying a std::thread that is still joinable ends the
    // program. The destructor may therefore block until a running fetch or build is done.
    if (worker_.joinable()) worker_.join();
    if (activation_.joinable()) activation_.join();
}

void RemoteConfigData::FetchConfigAsync() {
    if (isFetchStarted_) {
        log::Warning("The remote configuration is fetched once per launch; the second fetch is ignored");
        return;
    }
    // Never cleared, so a failed fetch is not retried through this method. The flag is a plain
    // bool: call this from one thread.
    isFetchStarted_ = true;
#ifdef __EMSCRIPTEN__
    // The browser has no worker thread to wait on: the page's fetch carries the exchange and its end
    // comes back on the main thread.
    log::Info("Fetching config data...");
    try {
        if (!PrepareFetch()) return;
        service_->FetchAsync(std::chrono::seconds(fetchTimeDelay), [this] { FetchComplete(); });
    } catch (const std::exception& e) {
        FetchFailed(e);
    }
#else
    worker_ = std::thread([this] { FetchConfig(); });
#endif
}

void RemoteConfigData::FetchConfig() {
    log::Info("Fetching config data...");
    try {
        if (!PrepareFetch()) return;
        service_->Fetch(std::chrono::seconds(fetchTimeDelay));
        if (poster_) {
            // The worker only hands the completion over. The posted call holds a bare this, so it
            // must run before the object is destroyed.
            poster_([this] { FetchComplete(); });
        } else {
            FetchComplete();
        }
    } catch (const std::exception& e) {
        FetchFailed(e);
    }
}

bool RemoteConfigData::PrepareFetch() {
    if (!isFetchEnable || !service_) {
        if (isFetchEnable) log::Info("Remote configuration: no service address, the packaged records stay");
        // The root is published before the event is raised, so that listeners already find the
        // packaged records in place.
        CreateService();
        onCompleteFetch.Invoke();
        return false;
    }
    // The settings are read, changed and written back, so the ones not touched here keep their
    // values.
    ConfigSettings settings = service_->GetConfigSettings();
    settings.fetchTimeoutInMilliseconds = fetchTimeoutMs;
    service_->SetConfigSettings(settings);
    return true;
}

void RemoteConfigData::FetchFailed(const std::exception& e) {
    // Whatever went wrong, the start-up must hear back: packaged records, and the completion.
    log::Error("Fetching config failed: {}", e.what());
    // Does nothing when a root is already published; the packaged records fill in only for a
    // missing one.
    CreateService();
    onCompleteFetch.Invoke();
}

void RemoteConfigData::FetchComplete() {
    const ConfigInfo info = service_->Info();
    if (info.lastFetchStatus == LastFetchStatus::Pending) {
        log::Error("Config hasn't finished.");
        // A fetch still pending ends the attempt without a build: an earlier root stays, and with
        // none the getters return their defaults.
        onCompleteFetch.Invoke();
        return;
    }
    if (info.lastFetchStatus != LastFetchStatus::Success) {
        log::Error("{} was unsuccessful\n{}: {}", "FetchComplete", "LastFetchStatus",
                   ToString(info.lastFetchStatus));
        log::Warning(
            "Remote configuration: {}; {}", info.lastFailure.empty() ? "the fetch failed" : info.lastFailure,
            service_->AllValues().empty() ? "nothing was stored before: the packaged records are used"
                                          : "the values stored before are used");
        // Skips the activation, since nothing new arrived, and builds from the values that are
        // already active.
        CreateRoot();
        return;
    }
    // The activation writes the stored values and the build reads them all: off the main thread
    // where there are threads.
    if (kWorkerThreads && poster_ && !activation_.joinable()) {
        // The joinable test above matters: assigning to a std::thread that is still joinable ends
        // the program. A further completion builds on the calling thread instead.
        activation_ = std::thread([this] { ActivateAndCreateRoot(); });
    } else {
        ActivateAndCreateRoot();
    }
}

void RemoteConfigData::ActivateAndCreateRoot() {
    try {
        service_->Activate();
    } catch (const std::exception& e) {
        // Not fatal: the build below goes on with whatever values the service has active.
        log::Error("Activating the fetched configuration failed: {}", e.what());
    }
    CreateRoot();
}

// The build catches its own standard exceptions, so the event follows a failed build too. It is
// raised here and not in the build, so a direct call of CreateRootFromActiveValues notifies
// nobody.
void RemoteConfigData::CreateRoot() {
    CreateRootFromActiveValues();
    onCompleteFetch.Invoke();
}

void RemoteConfigData::CreateRootFromActiveValues() {
    try {
        const RemoteValues values(service_ ? service_->AllValues() : std::map<std::string, ConfigValue>{});
        std::shared_ptr<IRemoteConfigInitor> initor = data_.GetRemoteConfigInitor();
        // The previous root and initor stay published while the new ones are built: they are the
        // fallbacks of this build.
        auto root = RemoteConfigRoot::CreateFromDefault(data_, &values, initor.get());
        Publish(std::move(root), std::move(initor));
    } catch (const std::exception& e) {
        // A failed build drops the previous root as well, which sends the getters back to their
        // defaults; the published initor is kept.
        Publish(nullptr, Initor());
        log::Error("Error create root: \"{}\"", e.what());
    }
}

void RemoteConfigData::CreateService() {
    if (Root()) return;
    // Built from the packaged records only; the game module's records stay packaged too.
    Publish(RemoteConfigRoot::CreateFromDefault(data_, static_cast<const RemoteValues*>(nullptr), nullptr),
            Initor());
}

void RemoteConfigData::SetInitor(std::shared_ptr<const IRemoteConfigInitor> initor) {
    // Publish replaces the whole pair, so the present root is passed along or it would be lost.
    Publish(Root(), std::move(initor));
}

void RemoteConfigData::Publish(std::shared_ptr<const RemoteConfigRoot> root,
                               std::shared_ptr<const IRemoteConfigInitor> initor) {
    // One store swaps both pointers, so no State mixes an old root with a new initor. Root() and
    // Initor() each load the state anew, though, so two calls in a row may see different
    // publishes.
    state_.store(std::make_shared<const State>(State{std::move(root), std::move(initor)}));
}

std::shared_ptr<const IServiceParam> RemoteConfigData::GetServiceParam(
    std::shared_ptr<const IServiceParam> defaultService) const {
    // Loaded once into a local, which keeps this root alive and the same for the test and the use,
    // even if another is published in between. The getters below rely on this too.
    auto root = Root();
    return root ? root->serviceJsonData : defaultService;
}
std::shared_ptr<const IShopData> RemoteConfigData::GetShop(
    std::shared_ptr<const IShopData> defaultShop) const {
    auto root = Root();
    return root ? root->shopJsonData : defaultShop;
}
std::shared_ptr<const IAdsEntityData> RemoteConfigData::GetAds(
    std::shared_ptr<const IAdsEntityData> defaultAds) const {
    auto root = Root();
    return root ? root->adsJsonData : defaultAds;
}
std::shared_ptr<const IOurGameData> RemoteConfigData::GetOurGame(
    std::shared_ptr<const IOurGameData> defaultOurGames) const {
    auto root = Root();
    return root ? root->ourGameDataJson : defaultOurGames;
}
std::shared_ptr<const INotificationData> RemoteConfigData::GetNotification(
    std::shared_ptr<const INotificationData> defaultNotification) const {
    auto root = Root();
    return root ? root->notificationJsonData : defaultNotification;
}
std::shared_ptr<const ILeaderboardData> RemoteConfigData::GetLeaderboard(
    std::shared_ptr<const ILeaderboardData> defaultLeaderboard) const {
    auto root = Root();
    return root ? root->leaderboardJsonData : defaultLeaderboard;
}
std::shared_ptr<const IBeginValues> RemoteConfigData::GetBeginCurrency(
    std::shared_ptr<const IBeginValues> defaultBeginValues) const {
    auto root = Root();
    return root ? root->beginCurrencyJsonData : defaultBeginValues;
}

std::vector<std::shared_ptr<const IOfferData>> RemoteConfigData::GetOffers(
    const std::vector<std::shared_ptr<const IOfferData>>& defaultOffers) const {
    auto root = Root();
    if (!root) return defaultOffers;
    // Copied into a list of interface pointers, the type GetArray takes. Entries are then matched
    // by position: with twins A, B and C and only B switched off, the result is A, the second
    // default and C.
    const std::vector<std::shared_ptr<const IOfferData>> remote(root->offers.begin(), root->offers.end());
    return GetArray<IOfferData>(defaultOffers, &remote);
}

}  // namespace tt
