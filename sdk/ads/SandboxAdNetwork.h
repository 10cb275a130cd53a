#pragma once
// The desktop stand-in of the ad mediation service: asks the sandbox ad network of the service
// emulator for ads over HTTP (its protocol is in tools/service-emulator/AdNetwork.h), fetches
// their pictures, and shows them: full-screen ads as a SandboxAdView, the banner as a strip along
// the bottom of the screen's safe area (above a home bar, as a platform's banner). Like a
// mediation service it loads an interstitial and a rewarded ad as soon as it has initialised and
// again after each one shown; a failed load waits for LoadAd.
//
// Everything runs on the main thread (answers come through the main-thread dispatcher); its events
// are raised there too.
#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "sdk/ads/IAdMediation.h"

namespace tt {

class AssetDatabase;

struct SandboxAdSettings {
    std::string url;  // the emulator, e.g. http://127.0.0.1:8790
    std::string app = "trinket-trove";
    std::chrono::milliseconds requestTimeout{8000};
    AssetDatabase* assets = nullptr;  // icons of the ad views; may be null
};

class SandboxAdNetwork final : public IAdMediation {
public:
    // Initialising completes on a later frame with onInitComplete.
    SandboxAdNetwork(SandboxAdSettings settings, std::function<void()> onInitComplete);
    ~SandboxAdNetwork() override;

    bool IsReadyAd(AdKind kind) const override;
    void LoadAd(AdKind kind) override;
    void ShowAd(AdKind kind) override;
    IAdBannerView& BannerView() override;

    // The banner strip's height in canvas units of a 720x1280 reference screen, matched halfway
    // between width and height (the game keeps that much free at the bottom of the screens that
    // show it; on a portrait screen its units are the same).
    static constexpr float kBannerHeight = 100;

private:
    class Impl;
    std::shared_ptr<Impl> impl_;
};

}  // namespace tt
