#pragma once
// The advertising service as the ads entity sees it. The service publishes its single instance
// with SetCurrent when it starts; without one the game runs without ads.
#include <functional>

#include "engine/core/Event.h"

namespace tt {

class IAds {
public:
    using Callback = std::function<void()>;

    virtual ~IAds() = default;

    virtual Event<>& OnChangeStatusReward() = 0;
    virtual Event<>& OnRewardNotAvailableState() = 0;
    // A rewarded request that was waiting for an ad ended without one (its error callback ran).
    virtual Event<>& OnRewardRequestFailed() = 0;
    // onComplete runs when a rewarded ad was watched to the end; onError when it failed.
    virtual void ShowReward(Callback onComplete, Callback onError) = 0;
    virtual void ShowInterstitial(Callback onComplete, Callback onError) = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual void TryShowRewardAgain() = 0;
    virtual bool IsAvailableReward() const = 0;
    virtual bool IsAvailableInterstitial() const = 0;
    virtual bool IsAvailableBanner() const = 0;
    // Runs once the rewarded ad's availability changes, unless the connection was released before.
    virtual ScopedConnection AddWaitChangeStatus(Callback onWaitChange) = 0;

    static IAds* Current() { return instance; }
    static void SetCurrent(IAds* ads) { instance = ads; }

private:
    static inline IAds* instance = nullptr;
};

}  // namespace tt
