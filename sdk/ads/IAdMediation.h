#pragma once
// What the game's ads manager needs from an ad mediation service: a manager that loads, reports
// and shows interstitial and rewarded ads, and one banner view of the standard size. Its events
// may be raised on any thread; whoever listens moves the work onto the main thread.
#include <string>

#include "engine/core/Event.h"

namespace tt {

enum class AdKind { Interstitial, Rewarded, Banner };

// "interstitial", "rewarded", "banner".
const char* AdKindName(AdKind kind);

// One shown ad and what it earned.
struct AdImpression {
    std::string network;  // the network that served it
    AdKind kind = AdKind::Rewarded;
    double revenue = 0;  // in `currency`
    std::string currency = "USD";
};

class IAdBannerView {
public:
    virtual ~IAdBannerView() = default;

    Event<> onLoaded;
    Event<std::string> onFailed;  // the load failed; the text says why

    virtual void Load() = 0;
    virtual void SetActive(bool active) = 0;
    virtual bool IsReady() const = 0;
};

class IAdMediation {
public:
    virtual ~IAdMediation() = default;

    Event<AdImpression> onRewardedImpression;
    Event<> onRewardedLoaded;
    Event<std::string> onRewardedFailedToLoad;
    // A rewarded ad was watched to the end; raised before onRewardedClosed.
    Event<> onRewardedCompleted;
    Event<> onRewardedClosed;
    Event<std::string> onRewardedFailedToShow;
    Event<> onInterstitialClosed;
    Event<int, std::string> onInterstitialFailedToLoad;  // error code, message
    Event<std::string> onInterstitialFailedToShow;

    virtual bool IsReadyAd(AdKind kind) const = 0;
    virtual void LoadAd(AdKind kind) = 0;
    virtual void ShowAd(AdKind kind) = 0;
    virtual IAdBannerView& BannerView() = 0;
};

}  // namespace tt
