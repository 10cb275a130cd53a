/*
 * Requests ads as JSON over HTTP, holds at most one for each kind and turns the results into
 * mediation events. Each kind has a Slot that goes from Empty through Loading to Ready; a
 * full-screen ad then goes to Showing and back to Empty. LoadAd sends the request, Answered parses
 * the reply and may fetch a picture, and Loaded or Failed settles the slot. ShowAd hands the offer
 * to a SandboxAdView, whose close callback raises the closing events and loads the next ad. Impl
 * is also the banner view, and its pending callbacks hold weak pointers, so they do nothing once
 * it is gone.
 */
#include "sdk/ads/SandboxAdNetwork.h"

#include <fmt/format.h>

#include <array>
#include <nlohmann/json.hpp>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/host/Engine.h"
#include "engine/render/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "sdk/ads/SandboxAdView.h"
#include "sdk/net/HttpClient.h"

namespace tt {

// The names go into the request body as well as the log, so changing one changes what the network
// is asked for. The return after the switch covers values outside the enum.
const char* AdKindName(AdKind kind) {
    switch (kind) {
        case AdKind::Interstitial:
            return "interstitial";
        case AdKind::Rewarded:
            return "rewarded";
        case AdKind::Banner:
            return "banner";
    }
    return "unknown";
}

namespace {

using json = nlohmann::json;

// These codes reach listeners only through onInterstitialFailedToLoad; the rewarded and banner
// events carry just the text.
constexpr int kNoFillCode = 3;
constexpr int kNetworkErrorCode = 2;
constexpr int kInternalErrorCode = 0;
// A picture larger than this is not a creative.
constexpr std::size_t kMaxPictureBytes = 8u << 20;
// Inclusive: a durationMs of 60000 is accepted, 60001 is refused.
constexpr double kMaxAdSeconds = 60;

// A platform's banner keeps clear of a home bar: the strip sits on the safe area's bottom edge and
// follows it when the window changes shape.
class OnSafeBottomEdge final : public Component {
protected:
    // Placed on enabling as well, so the strip does not wait for its first Update to reach the
    // right height.
    void OnEnable() override { Place(); }
    void Update() override { Place(); }

private:
    // Converts the safe area's lower edge to canvas units by dividing by the canvas scale. An edge
    // at 68 with a scale of 2 gives 34, so the strip spans 34 to 134. A missing canvas or a scale
    // of zero or less counts as 1.
    void Place() {
        Canvas* canvas = GetGameObject().GetComponentInParent<Canvas>();
        const float scale = canvas ? canvas->ScaleFactor() : 1.0f;
        const float bottom = Canvas::SafeArea().y / (scale > 0 ? scale : 1.0f);
        auto& rect = GetGameObject().UseTransform<RectTransform>();
        // Comparing the bottom is enough because the height is constant. BuildBanner starts the
        // strip at 0 to kBannerHeight, which is already right for a bottom of 0.
        if (rect.OffsetMin().y == bottom) return;
        rect.SetOffsetMin({0, bottom});
        rect.SetOffsetMax({0, bottom + SandboxAdNetwork::kBannerHeight});
    }
};

// One served ad.
struct Offer {
    // Sent back to the network in the impression report, and compared with bannerShownId_ to
    // notice a different banner.
    std::string id;
    std::string network;
    std::string headline;
    double revenue = 0;
    std::string currency = "USD";
    double durationSeconds = 0;
    double closableAfterSeconds = 0;
    // The image still encoded, as downloaded; empty when the ad has no picture or the fetch
    // failed.
    std::string picturePng;
};

// The offer is meaningful in Ready and Showing; going back to Empty leaves the old one in place
// until the next answer overwrites it. A banner does not enter Showing: it stays Ready while on
// screen.
struct Slot {
    enum class State { Empty, Loading, Ready, Showing } state = State::Empty;
    Offer offer;
};

// The enum's values, 0 to 2, index slots_ directly, so a new kind also needs a larger array.
std::size_t IndexOf(AdKind kind) {
    return static_cast<std::size_t>(kind);
}

// The served answer, or an error text. Seconds and revenue are checked, so a broken network
// cannot show an ad for ever or report nonsense revenue.
std::optional<Offer> ParseOffer(const std::string& body, std::string& error, bool& noFill) {
    noFill = false;
    // With exceptions turned off, malformed JSON yields a discarded value. That is not an object,
    // so the next check catches it too.
    const json answer = json::parse(body, nullptr, false);
    // The order matters: indexing a const json with a key it lacks is undefined, so contains has
    // to come first.
    if (!answer.is_object() || !answer.contains("fill") || !answer["fill"].is_boolean()) {
        error = "the answer is not an ad";
        return std::nullopt;
    }
    if (!answer["fill"].get<bool>()) {
        // Kept apart from a malformed answer so that Answered can report kNoFillCode, not
        // kInternalErrorCode.
        noFill = true;
        error = "no fill";
        return std::nullopt;
    }
    Offer offer;
    try {
        // The id and the revenue are required: at throws when the key is missing. The fields read
        // with value fall back to a default when absent, but still throw on a wrong type.
        offer.id = answer.at("id").get<std::string>();
        offer.network = answer.value("network", std::string("sandbox"));
        offer.revenue = answer.at("revenue").get<double>();
        offer.currency = answer.value("currency", std::string("USD"));
        offer.durationSeconds = answer.value("durationMs", 0.0) / 1000.0;
        offer.closableAfterSeconds = answer.value("closableAfterMs", 0.0) / 1000.0;
        if (answer.contains("creative")) offer.headline = answer["creative"].value("headline", std::string());
    } catch (const std::exception& e) {
        error = fmt::format("a field of the ad is missing or wrong: {}", e.what());
        return std::nullopt;
    }
    // The comparisons are negated so that a NaN fails them as well. A duration of 30 s closable
    // after 5 s passes; closable after 40 s is refused, since that lies beyond the ad's end.
    if (!(offer.revenue >= 0) || !(offer.durationSeconds >= 0) || offer.durationSeconds > kMaxAdSeconds ||
        !(offer.closableAfterSeconds >= 0) || offer.closableAfterSeconds > offer.durationSeconds) {
        error = "the ad's revenue or times are out of range";
        return std::nullopt;
    }
    return offer;
}

// The creative's picture address on the same network: only its own creative paths are followed.
std::string PicturePath(const std::string& body) {
    const json answer = json::parse(body, nullptr, false);
    if (!answer.is_object() || !answer.contains("creative") || !answer["creative"].is_object()) return {};
    const std::string path = answer["creative"].value("image", std::string());
    // Searching backwards from position 0 tests the prefix only. "/ads/v1/creative/7.png" is kept,
    // while "/ads/v1/creative/../x" gives an empty string, which Answered takes as an ad without a
    // picture.
    return path.rfind("/ads/v1/creative/", 0) == 0 && path.find("..") == std::string::npos ? path
                                                                                           : std::string();
}

// The picture as a texture of the renderer the assets use (else the open engine's).
Sprite PictureOf(const Offer& offer, const AssetDatabase* assets) {
    if (offer.picturePng.empty()) return {};
    Engine* engine = Engine::Current();
    SDL_Renderer* renderer = assets && assets->Renderer() ? assets->Renderer()
                             : engine                     ? engine->Renderer()
                                                          : nullptr;
    // A texture needs a renderer; without one the ad is shown with an empty sprite.
    if (!renderer) return {};
    try {
        // Decoding happens at each call, not when the ad loads. An undecodable picture is logged
        // and leaves the sprite empty, so the ad still appears with its headline.
        SurfacePtr surface = DecodeImage(offer.picturePng.data(), offer.picturePng.size(), "ad " + offer.id);
        return Sprite::FromTexture(Texture::FromSurface(renderer, surface.get()));
    } catch (const std::exception& e) {
        log::Warning("sandbox ads: {}", e.what());
        return {};
    }
}

}  // namespace

// Has to be owned by a shared_ptr, because its callbacks are built from weak_from_this.
class SandboxAdNetwork::Impl final : public IAdBannerView, public std::enable_shared_from_this<Impl> {
public:
    // The HTTP client is given the main-thread dispatcher to run its jobs, which is why the slots
    // are used without a lock.
    Impl(SandboxAdNetwork& owner, SandboxAdSettings settings)
        : owner_(owner),
          settings_(std::move(settings)),
          http_([](std::function<void()> job) { MainThreadDispatcher::Post(std::move(job)); }) {}

    ~Impl() override {
        // The banner is a root object of its own and would otherwise stay on screen after the
        // network has gone.
        if (GameObject* banner = bannerObject_.Get()) GameObject::Destroy(banner);
    }

    void Start(std::function<void()> onInitComplete) {
        // Posted, so initialising finishes after the owner's constructor has returned. If the
        // network is destroyed before then, onInitComplete is not called.
        MainThreadDispatcher::Post([weak = weak_from_this(), onInitComplete = std::move(onInitComplete)] {
            auto self = weak.lock();
            if (!self) return;
            log::Info("sandbox ads: initialised ({})", HttpClient::LoggableUrl(self->settings_.url));
            // Called before the first loads, so a listener that subscribes here does not miss
            // their events.
            if (onInitComplete) onInitComplete();
            self->LoadAd(AdKind::Interstitial);
            self->LoadAd(AdKind::Rewarded);
        });
    }

    // False while an ad is showing, since that slot is no longer Ready.
    bool IsReadyAd(AdKind kind) const { return slots_[IndexOf(kind)].state == Slot::State::Ready; }

    // Sends a request only from Empty. A call while Loading or Showing is ignored, so a pending
    // answer or the ad on screen keeps its slot.
    void LoadAd(AdKind kind) {
        Slot& slot = slots_[IndexOf(kind)];
        if (slot.state == Slot::State::Loading || slot.state == Slot::State::Showing) return;
        if (slot.state == Slot::State::Ready) {
            // A banner that is already loaded is not requested again and raises no second
            // onLoaded; it is just put on screen if wanted.
            if (kind == AdKind::Banner) Show();
            return;
        }
        // Set before sending, so another call made while waiting returns early.
        slot.state = Slot::State::Loading;
        HttpRequest request;
        request.method = "POST";
        request.url = settings_.url + "/ads/v1/request";
        request.headers = {{"Content-Type", "application/json"}};
        request.body = json{{"kind", AdKindName(kind)}, {"app", settings_.app}}.dump();
        request.timeout = settings_.requestTimeout;
        http_.Send(std::move(request), [weak = weak_from_this(), kind](HttpResponse response) {
            if (auto self = weak.lock()) self->Answered(kind, std::move(response));
        });
    }

    void ShowAd(AdKind kind) {
        // A banner needs no ready ad here: the wish is kept, and Loaded shows the strip once an ad
        // arrives.
        if (kind == AdKind::Banner) return SetActive(true);
        Slot& slot = slots_[IndexOf(kind)];
        // The failure is only reported; the slot stays as it is and no load is started.
        if (slot.state != Slot::State::Ready) {
            const std::string why = "no ad is ready";
            if (kind == AdKind::Rewarded) owner_.onRewardedFailedToShow.Invoke(why);
            if (kind == AdKind::Interstitial) owner_.onInterstitialFailedToShow.Invoke(why);
            return;
        }
        // Set before the view opens, so LoadAd leaves the slot alone while the ad is up. That also
        // keeps the offer reference below valid in content.
        slot.state = Slot::State::Showing;
        const Offer& offer = slot.offer;
        SandboxAdView::Content content;
        content.rewarded = kind == AdKind::Rewarded;
        content.durationSeconds = offer.durationSeconds;
        content.closableAfterSeconds = offer.closableAfterSeconds;
        content.headline = offer.headline;
        content.picture = PictureOf(offer, settings_.assets);
        content.assets = settings_.assets;
        content.onClosed = [weak = weak_from_this(), kind](bool watched) {
            if (auto self = weak.lock()) self->Closed(kind, watched);
        };
        log::Info("sandbox ads: showing {} ad {} ({:.0f} s)", AdKindName(kind), offer.id,
                  offer.durationSeconds);
        SandboxAdView::Open(std::move(content));
        ReportImpression(kind, offer);
    }

    // The banner view.
    void Load() override { LoadAd(AdKind::Banner); }
    bool IsReady() const override { return IsReadyAd(AdKind::Banner); }
    void SetActive(bool active) override {
        // Stored even when no ad is ready, because Show and Loaded consult it later. Setting it
        // does not itself start a load.
        bannerWanted_ = active;
        if (active) {
            Show();
        } else if (GameObject* banner = bannerObject_.Get(); banner && banner->ActiveSelf()) {
            banner->SetActive(false);
            log::Info("sandbox ads: banner off screen");
        }
    }

private:
    void Answered(AdKind kind, HttpResponse response) {
        Slot& slot = slots_[IndexOf(kind)];
        if (!response.Ok()) {
            // A timeout takes precedence, then the status, then the client's own error text. A
            // reply with status 503 and no error text gives "HTTP 503"; all three are reported
            // under kNetworkErrorCode.
            const std::string why = response.timedOut        ? "timed out"
                                    : response.error.empty() ? fmt::format("HTTP {}", response.status)
                                                             : response.error;
            return Failed(kind, kNetworkErrorCode, why);
        }
        std::string error;
        bool noFill = false;
        std::optional<Offer> offer = ParseOffer(response.body, error, noFill);
        if (!offer) return Failed(kind, noFill ? kNoFillCode : kInternalErrorCode, error);
        // The slot is still Loading here, so IsReadyAd stays false until the picture request has
        // ended one way or the other.
        slot.offer = std::move(*offer);
        const std::string picture = PicturePath(response.body);
        if (picture.empty()) return Loaded(kind);
        HttpRequest request;
        request.url = settings_.url + picture;
        request.timeout = settings_.requestTimeout;
        http_.Send(std::move(request), [weak = weak_from_this(), kind](HttpResponse answer) {
            auto self = weak.lock();
            if (!self) return;
            // An ad without its picture still shows its headline.
            if (answer.Ok() && answer.body.size() <= kMaxPictureBytes) {
                // The limit, 8 << 20 or 8,388,608 bytes, is checked on the body already received;
                // a larger one is dropped and the ad goes on without it.
                self->slots_[IndexOf(kind)].offer.picturePng = std::move(answer.body);
            } else {
                log::Warning("sandbox ads: the picture of {} could not be fetched",
                             self->slots_[IndexOf(kind)].offer.id);
            }
            self->Loaded(kind);
        });
    }

    void Loaded(AdKind kind) {
        // Ready before the events, so a listener can call ShowAd from inside onRewardedLoaded.
        slots_[IndexOf(kind)].state = Slot::State::Ready;
        switch (kind) {
            case AdKind::Rewarded:
                owner_.onRewardedLoaded.Invoke();
                break;
            case AdKind::Interstitial:
                // There is no event for a loaded interstitial; callers find out through IsReadyAd.
                break;
            case AdKind::Banner:
                onLoaded.Invoke();
                // If a listener of onLoaded has already shown the strip, this second Show finds
                // the same id and an active object and changes nothing.
                if (bannerWanted_) Show();
                break;
        }
    }

    void Failed(AdKind kind, int code, const std::string& why) {
        // Empty before the events, so a listener may call LoadAd at once. Nothing here retries by
        // itself.
        slots_[IndexOf(kind)].state = Slot::State::Empty;
        log::Info("sandbox ads: no {} ad: {}", AdKindName(kind), why);
        switch (kind) {
            case AdKind::Rewarded:
                owner_.onRewardedFailedToLoad.Invoke(why);
                break;
            case AdKind::Interstitial:
                owner_.onInterstitialFailedToLoad.Invoke(code, why);
                break;
            case AdKind::Banner:
                onFailed.Invoke(why);
                break;
        }
    }

    void Closed(AdKind kind, bool watched) {
        // Reached only for full-screen ads. The slot is emptied first, so IsReadyAd is already
        // false for the listeners and they may load again.
        slots_[IndexOf(kind)].state = Slot::State::Empty;
        if (kind == AdKind::Rewarded) {
            // Completion has to come before closing, as IAdMediation promises; an ad left early
            // raises only the closed event.
            if (watched) owner_.onRewardedCompleted.Invoke();
            owner_.onRewardedClosed.Invoke();
        } else {
            owner_.onInterstitialClosed.Invoke();
        }
        // Does nothing if a listener has already started the next load, because the slot is then
        // Loading.
        LoadAd(kind);
    }

    void ReportImpression(AdKind kind, const Offer& offer) {
        // Only rewarded ads raise an impression event with their revenue; the report to the
        // network below is sent for every kind.
        if (kind == AdKind::Rewarded)
            owner_.onRewardedImpression.Invoke(
                AdImpression{offer.network, kind, offer.revenue, offer.currency});
        HttpRequest request;
        request.method = "POST";
        request.url = settings_.url + "/ads/v1/impression";
        request.headers = {{"Content-Type", "application/json"}};
        request.body = json{{"id", offer.id}}.dump();
        request.timeout = settings_.requestTimeout;
        // The result is ignored: a lost report is neither retried nor raised as an event.
        http_.Send(std::move(request), [](const HttpResponse&) {});
    }

    // The banner strip, made when it first shows; a new banner ad replaces its creative.
    void Show() {
        // Called from several places, so it checks both conditions itself: the banner must be
        // wanted and its ad loaded, in whichever order that happens.
        if (!bannerWanted_ || !IsReadyAd(AdKind::Banner)) return;
        GameObject* banner = bannerObject_.Get();
        if (!banner) {
            banner = BuildBanner();
            bannerObject_ = ObjectRef(banner);
        }
        const Offer& offer = slots_[IndexOf(AdKind::Banner)].offer;
        if (bannerShownId_ != offer.id) {
            bannerShownId_ = offer.id;
            if (auto* image = banner->Find("Strip/Creative")->GetComponent<Image>())
                image->sprite = PictureOf(offer, settings_.assets);
            if (auto* text = banner->Find("Strip/Headline")->GetComponent<Text>())
                text->SetText(offer.headline);
            // Inside the check of the id, so hiding the strip and showing the same ad again counts
            // as one impression.
            ReportImpression(AdKind::Banner, offer);
        }
        if (banner->ActiveSelf()) return;
        banner->SetActive(true);
        log::Info("sandbox ads: banner on screen ({})", offer.id);
    }

    static GameObject* BuildBanner() {
        GameObject* root = GameObject::Create("SandboxBanner");
        // Stays inactive after building; Show switches it on once the creative is set.
        root->SetActive(false);
        root->UseTransform<RectTransform>();
        Canvas& canvas = root->AddComponent<Canvas>();
        // Below the 32000 of SandboxAdView, so a full-screen ad covers the banner.
        canvas.sortingOrder = 31000;
        CanvasScaler& scaler = root->AddComponent<CanvasScaler>();
        scaler.referenceResolution = {720, 1280};
        // As tall on a landscape screen as on a portrait one of the same density.
        scaler.matchWidthOrHeight = 0.5f;
        root->AddComponent<GraphicRaycaster>();
        // Anchors are fractions of the parent and offsets are canvas units from them, so a
        // negative upper offset pulls the edge inwards.
        auto child = [](GameObject& parent, const char* name, Vec2 min, Vec2 max, Vec2 offMin, Vec2 offMax) {
            GameObject* object = GameObject::Create(name, &parent);
            RectTransform& rect = object->UseTransform<RectTransform>();
            rect.SetAnchors(min, max);
            rect.SetOffsetMin(offMin);
            rect.SetOffsetMax(offMax);
            return object;
        };
        GameObject* strip = child(*root, "Strip", {0, 0}, {1, 0}, {0, 0}, {0, kBannerHeight});
        strip->AddComponent<OnSafeBottomEdge>();
        Image& back = strip->AddComponent<Image>();
        back.color = Color{250, 248, 240, 255};
        // From 8 to 96 across and 6 inside the top and bottom of a strip 100 high, which makes a
        // square of 88 by 88.
        GameObject* picture = child(*strip, "Creative", {0, 0}, {0, 1}, {8, 6}, {96, -6});
        Image& image = picture->AddComponent<Image>();
        image.preserveAspect = true;
        image.raycastTarget = false;
        // Starts at 108, clear of the picture ending at 96, and stops 84 from the right edge,
        // clear of the badge that begins at 72.
        GameObject* headline = child(*strip, "Headline", {0, 0}, {1, 1}, {108, 8}, {-84, -8});
        Text& text = headline->AddComponent<Text>();
        text.fontSize = 26;
        // The size may shrink from 26 to 14 to fit a long headline.
        text.bestFit = true;
        text.minSize = 14;
        text.maxSize = 26;
        text.font = "NotoSans-Bold";
        text.color = Color{40, 34, 70, 255};
        text.alignment = TextAnchor::MiddleLeft;
        text.raycastTarget = false;
        // Anchored to the middle of the right edge: 60 wide, 36 high and 12 from the border.
        GameObject* badge = child(*strip, "Badge", {1, 0.5f}, {1, 0.5f}, {-72, -18}, {-12, 18});
        Image& badgeBack = badge->AddComponent<Image>();
        badgeBack.color = Color{245, 180, 0, 255};
        badgeBack.raycastTarget = false;
        GameObject* badgeLabel = child(*badge, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
        Text& ad = badgeLabel->AddComponent<Text>();
        ad.text = "Ad";
        ad.fontSize = 22;
        ad.font = "NotoSans-Bold";
        ad.color = Color{40, 30, 0, 255};
        ad.alignment = TextAnchor::MiddleCenter;
        ad.raycastTarget = false;
        return root;
    }

    // The network that holds this Impl; the rewarded and interstitial events are raised on it, the
    // banner's on Impl itself.
    SandboxAdNetwork& owner_;
    SandboxAdSettings settings_;
    std::array<Slot, 3> slots_;
    bool bannerWanted_ = false;
    ObjectRef bannerObject_;
    // The id of the last ad put on the strip.
    std::string bannerShownId_;
    HttpClient http_;  // last: it goes first, so no answer arrives for a half-destroyed network
};

SandboxAdNetwork::SandboxAdNetwork(SandboxAdSettings settings, std::function<void()> onInitComplete)
    : impl_(std::make_shared<Impl>(*this, std::move(settings))) {
    // Called only once make_shared has returned: inside Impl's own constructor weak_from_this
    // would still be empty and the posted job would do nothing.
    impl_->Start(std::move(onInitComplete));
}

SandboxAdNetwork::~SandboxAdNetwork() = default;

bool SandboxAdNetwork::IsReadyAd(AdKind kind) const {
    return impl_->IsReadyAd(kind);
}

void SandboxAdNetwork::LoadAd(AdKind kind) {
    impl_->LoadAd(kind);
}

void SandboxAdNetwork::ShowAd(AdKind kind) {
    impl_->ShowAd(kind);
}

// The reference belongs to the network and must not be used after it is destroyed.
IAdBannerView& SandboxAdNetwork::BannerView() {
    return *impl_;
}

}  // namespace tt
