#pragma once
// Fetches and activates the remote configuration once per launch and publishes the remote twins
// built from it. The fetch runs on a worker thread (in the browser, which has none, on the page's own
// fetch, ending on the main thread); its completion (FetchComplete) on the main
// thread when a main-thread poster is set; the activation and the build after a successful fetch on
// a worker again. Readers on the main thread see the old or the new twins, never a half-built set
// (one atomic reference store).
#include <atomic>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AtomicSharedPtr.h"
#include "engine/core/Event.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/remoteconfig/RemoteConfigRoot.h"
#include "gamecore/remoteconfig/impl/IRemoteConfigInitor.h"
#include "sdk/remoteconfig/IRemoteConfigService.h"

namespace tt {

class RemoteConfigData {
public:
    // Raised once a fetch attempt has ended, whatever the outcome: on the main thread when the fetch
    // failed, on a worker thread after a successful fetch's activation.
    Event<> onCompleteFetch;

    // Packaged settings (assets/data/remote_config.json).
    std::int32_t fetchTimeDelay = 3600;  // cache expiration of the fetch, seconds
    std::string projectName;
    bool isFetchEnable = true;
    std::uint64_t fetchTimeoutMs = 10000;  // the fetch's own time-out

    explicit RemoteConfigData(const MainGameData& data) : data_(data) {}
    ~RemoteConfigData();
    RemoteConfigData(const RemoteConfigData&) = delete;
    RemoteConfigData& operator=(const RemoteConfigData&) = delete;

    // The service; none leaves the game on the packaged records (and no stored values).
    void SetService(std::shared_ptr<IRemoteConfigService> service) { service_ = std::move(service); }
    // Runs work on the main thread (MainThreadDispatcher::Post); without one the whole fetch runs on
    // the calling thread (tools, tests).
    void SetMainThreadPoster(std::function<void(std::function<void()>)> poster) {
        poster_ = std::move(poster);
    }

    // Runs FetchConfig on a worker thread (one per launch); in the browser the fetch goes out at
    // once and ends on the main thread. Subscribe to onCompleteFetch first.
    void FetchConfigAsync();
    // The fetch itself, on the calling thread: fetch, activate, build, publish, notify.
    void FetchConfig();
    // Builds a root from the packaged records when there is none yet.
    void CreateService();
    // Builds a root from the values the service has active now (stored from earlier launches),
    // without fetching. The start-up uses it when the service does not answer in time.
    void CreateRootFromActiveValues();

    std::shared_ptr<const RemoteConfigRoot> Root() const { return state_.load()->root; }
    std::shared_ptr<const IRemoteConfigInitor> Initor() const { return state_.load()->initor; }
    void SetInitor(std::shared_ptr<const IRemoteConfigInitor> initor);
    const std::string& ProjectName() const { return projectName; }

    // The twin when a root exists, else the given packaged record.
    std::shared_ptr<const IServiceParam> GetServiceParam(
        std::shared_ptr<const IServiceParam> defaultService) const;
    std::shared_ptr<const IShopData> GetShop(std::shared_ptr<const IShopData> defaultShop) const;
    std::shared_ptr<const IAdsEntityData> GetAds(std::shared_ptr<const IAdsEntityData> defaultAds) const;
    std::shared_ptr<const IOurGameData> GetOurGame(std::shared_ptr<const IOurGameData> defaultOurGames) const;
    std::shared_ptr<const INotificationData> GetNotification(
        std::shared_ptr<const INotificationData> defaultNotification) const;
    std::shared_ptr<const ILeaderboardData> GetLeaderboard(
        std::shared_ptr<const ILeaderboardData> defaultLeaderboard) const;
    std::shared_ptr<const IBeginValues> GetBeginCurrency(
        std::shared_ptr<const IBeginValues> defaultBeginValues) const;
    // Each offer's twin unless it or the service-wide switch (service "isDisableAccept") says no.
    std::vector<std::shared_ptr<const IOfferData>> GetOffers(
        const std::vector<std::shared_ptr<const IOfferData>>& defaultOffers) const;

    // The default when there is no replacement, no root, the replacement is switched off, or the
    // service-wide switch is set; else the replacement.
    template <typename I>
    std::shared_ptr<const I> GetValue(std::shared_ptr<const I> defaultValue,
                                      std::shared_ptr<const I> replaceValue) const {
        return Merge(Root(), std::move(defaultValue), std::move(replaceValue));
    }
    template <typename I>
    std::vector<std::shared_ptr<const I>> GetArray(
        const std::vector<std::shared_ptr<const I>>& defaultList,
        const std::vector<std::shared_ptr<const I>>* replaceList) const {
        const auto root = Root();
        if (!replaceList || !root) return defaultList;
        std::vector<std::shared_ptr<const I>> merged;
        for (std::size_t i = 0; i < replaceList->size(); ++i) {
            auto fallback = i < defaultList.size() ? defaultList[i] : nullptr;
            merged.push_back(Merge(root, fallback, (*replaceList)[i]));
        }
        return merged;
    }
    template <typename I>
    std::vector<std::shared_ptr<const I>> GetArrayGroup(
        const std::vector<std::shared_ptr<const I>>& defaultList,
        const std::vector<std::shared_ptr<const I>>* replaceList) const {
        return replaceList && Root() ? *replaceList : defaultList;
    }

private:
    struct State {
        std::shared_ptr<const RemoteConfigRoot> root;
        std::shared_ptr<const IRemoteConfigInitor> initor;
    };

    template <typename I>
    static std::shared_ptr<const I> Merge(const std::shared_ptr<const RemoteConfigRoot>& root,
                                          std::shared_ptr<const I> defaultValue,
                                          std::shared_ptr<const I> replaceValue) {
        if (!replaceValue || !root) return defaultValue;
        if (auto base = dynamic_cast<const BaseJsonValue*>(replaceValue.get());
            base && base->isDisableAccept) {
            return defaultValue;
        }
        if (root->serviceJsonData && root->serviceJsonData->isDisableAccept) return defaultValue;
        return replaceValue;
    }

    // Packaged records and the completion when there is nothing to fetch (false); else the
    // service's settings are set for the fetch (true).
    bool PrepareFetch();
    void FetchFailed(const std::exception& e);
    void FetchComplete();
    void ActivateAndCreateRoot();
    void CreateRoot();
    void Publish(std::shared_ptr<const RemoteConfigRoot> root,
                 std::shared_ptr<const IRemoteConfigInitor> initor);

    const MainGameData& data_;
    std::shared_ptr<IRemoteConfigService> service_;
    AtomicSharedPtr<const State> state_{std::make_shared<const State>()};
    std::function<void(std::function<void()>)> poster_;
    bool isFetchStarted_ = false;
    std::thread worker_;
    std::thread activation_;
};

}  // namespace tt
