/*
 * Shows one full-screen ad on a canvas of its own, counts it down and reports through onClosed
 * whether it was watched to the end. Open creates the object inactive, hands it the content, lets
 * Build make the interface and then activates it. Update adds up the time, and Refresh turns it
 * into the countdown, the hint and the close button. The callback comes from Close or, when the
 * object goes without being closed, from the destructor; closed_ keeps it from coming twice.
 */
#include "sdk/ads/SandboxAdView.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tt {

namespace {

// The view opened last, or null. It does not own the view, so both Close and the destructor clear
// it.
SandboxAdView* showing = nullptr;

// Above every interface of the game.
constexpr int kSortingOrder = 32000;

GameObject& Child(GameObject& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax, Vec2 offsetMin,
                  Vec2 offsetMax) {
    GameObject* object = GameObject::Create(name, &parent);
    RectTransform& rect = object->UseTransform<RectTransform>();
    rect.SetAnchors(anchorMin, anchorMax);
    rect.SetOffsetMin(offsetMin);
    rect.SetOffsetMax(offsetMax);
    return *object;
}

Text& AddText(GameObject& object, const std::string& text, int size, Color color, bool bold) {
    Text& label = object.AddComponent<Text>();
    label.text = text;
    label.fontSize = size;
    label.color = color;
    label.alignment = TextAnchor::MiddleCenter;
    // Labels let touches through, so one lying on a button does not take its click.
    label.raycastTarget = false;
    if (bold) label.font = "NotoSans-Bold";
    return label;
}

Image& AddImage(GameObject& object, Color color, Sprite sprite = {}) {
    Image& image = object.AddComponent<Image>();
    image.color = color;
    image.sprite = std::move(sprite);
    // Off by default; Build turns it on for the background and the close button, which must
    // receive touches.
    image.raycastTarget = false;
    return image;
}

// Missing assets or a failed load give an empty sprite, so a lacking icon does not stop the ad
// from opening.
Sprite TryLoadSprite(AssetDatabase* assets, const std::string& path) {
    if (!assets) return {};
    try {
        return assets->LoadSprite(path);
    } catch (const std::exception& e) {
        log::Warning("sandbox ad: {}", e.what());
        return {};
    }
}

}  // namespace

SandboxAdView& SandboxAdView::Open(Content content) {
    GameObject* root = GameObject::Create("SandboxAd");
    root->SetActive(false);
    root->UseTransform<RectTransform>();
    SandboxAdView& view = root->AddComponent<SandboxAdView>();
    // Has to precede Build, which reads the headline, the picture and the assets from it.
    view.content_ = std::move(content);
    view.Build();
    root->SetActive(true);
    showing = &view;
    return view;
}

SandboxAdView* SandboxAdView::Showing() {
    return showing;
}

SandboxAdView::~SandboxAdView() {
    // Compared first, because a view opened later may already have taken the place.
    if (showing == this) showing = nullptr;
    // Taken away without being closed (the scene went): the ad ends unwatched.
    if (!closed_ && content_.onClosed) content_.onClosed(false);
}

void SandboxAdView::Build() {
    GameObject& root = GetGameObject();
    Canvas& canvas = root.AddComponent<Canvas>();
    canvas.sortingOrder = kSortingOrder;
    CanvasScaler& scaler = root.AddComponent<CanvasScaler>();
    scaler.referenceResolution = {720, 1280};
    scaler.matchWidthOrHeight = 0.5f;
    root.AddComponent<GraphicRaycaster>();

    // Takes every touch meant for the game.
    GameObject& back = Child(root, "Back", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddImage(back, Color{16, 14, 30, 255}).raycastTarget = true;

    // Leaves 170 units for the info bar and 96 at the top; on a canvas 1280 high the picture gets
    // 1014.
    GameObject& picture = Child(root, "Creative", {0, 0}, {1, 1}, {0, 170}, {0, -96});
    if (content_.picture) {
        Image& image = AddImage(picture, Color::White(), content_.picture);
        image.preserveAspect = true;
    }

    GameObject& bottom = Child(root, "Info", {0, 0}, {1, 0}, {0, 0}, {0, 170});
    AddImage(bottom, Color{0, 0, 0, 200});
    GameObject& headline = Child(bottom, "Headline", {0, 0}, {1, 1}, {28, 64}, {-28, -14});
    Text& headlineText = AddText(headline, content_.headline, 32, Color::White(), true);
    headlineText.bestFit = true;
    headlineText.minSize = 18;
    headlineText.maxSize = 32;
    GameObject& hint = Child(bottom, "Hint", {0, 0}, {1, 0}, {28, 14}, {-28, 60});
    // Left blank for a rewarded ad, because Refresh writes the reward countdown there.
    AddText(hint, content_.rewarded ? "" : "Sandbox ad", 22, Color{200, 200, 220, 255}, false);

    GameObject& badge = Child(root, "Badge", {0, 1}, {0, 1}, {20, -70}, {110, -24});
    AddImage(badge, Color{245, 180, 0, 255}, TryLoadSprite(content_.assets, "atlases/ui/skin.json#pill"));
    GameObject& badgeLabel = Child(badge, "Label", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    AddText(badgeLabel, "Ad", 24, Color{40, 30, 0, 255}, true);

    // Ends 118 from the right edge while the close button starts at 96, so the two can be visible
    // together without overlapping.
    GameObject& timer = Child(root, "Countdown", {1, 1}, {1, 1}, {-190, -90}, {-118, -18});
    AddImage(timer, Color{255, 255, 255, 40}, TryLoadSprite(content_.assets, "atlases/ui/skin.json#circle"));
    GameObject& timerLabel = Child(timer, "Seconds", {0, 0}, {1, 1}, {0, 0}, {0, 0});
    countdown_ = &AddText(timerLabel, "", 30, Color::White(), true);

    GameObject& close = Child(root, "Close", {1, 1}, {1, 1}, {-96, -92}, {-20, -16});
    AddImage(close, Color{255, 255, 255, 230}, TryLoadSprite(content_.assets, "atlases/ui/skin.json#circle"))
        .raycastTarget = true;
    const Sprite cross = TryLoadSprite(content_.assets, "atlases/ui.json#cross");
    GameObject& crossIcon = Child(close, "Icon", {0, 0}, {1, 1}, {16, 16}, {-16, -16});
    // Without the icon a plain letter keeps the button recognisable.
    if (cross) {
        AddImage(crossIcon, Color::White(), cross).preserveAspect = true;
    } else {
        AddText(crossIcon, "X", 34, Color{30, 30, 40, 255}, true);
    }
    closeButton_ = &close.AddComponent<Button>();
    Connections().Add(closeButton_->onClick.Subscribe([this] { Close(); }));
    // Hidden until Refresh finds the ad closable.
    close.SetActive(false);
    // Fills in the first values before the view is activated, so it does not appear with an empty
    // countdown.
    Refresh();
}

double SandboxAdView::SecondsLeft() const {
    return std::max(0.0, content_.durationSeconds - elapsed_);
}

void SandboxAdView::Update() {
    if (closed_) return;
    // Unscaled time, so slowing or pausing the game's clock does not hold up the ad.
    elapsed_ += Time::UnscaledDeltaTimeMs() / 1000.0;
    Refresh();
}

void SandboxAdView::Refresh() {
    // Rounded up, so 4.2 seconds left reads 5 and 0.3 reads 1; zero appears only when the time is
    // really over.
    const int secondsLeft = static_cast<int>(std::ceil(SecondsLeft()));
    if (countdown_) {
        countdown_->SetText(secondsLeft > 0 ? std::to_string(secondsLeft) : "");
        // Hides the whole circle, the label's parent, not just the number.
        countdown_->GetGameObject().Parent()->SetActive(secondsLeft > 0);
    }
    if (content_.rewarded) {
        if (GameObject* hint = GetGameObject().Find("Info/Hint")) {
            if (Text* text = hint->GetComponent<Text>())
                text->SetText(IsWatched() ? "Reward earned" : fmt::format("Reward in {} s", secondsLeft));
        }
    }
    // The button is only ever switched on here; once visible it stays.
    if (closeButton_ && IsClosable() && !closeButton_->GetGameObject().ActiveSelf())
        closeButton_->GetGameObject().SetActive(true);
}

void SandboxAdView::Close() {
    // Ignores a second click, and a call made before the ad may be closed.
    if (closed_ || !IsClosable()) return;
    // Set before the object is destroyed, so the destructor does not report the ad a second time
    // as unwatched.
    closed_ = true;
    // Cleared before the callback, so code run from onClosed no longer finds this view through
    // Showing.
    if (showing == this) showing = nullptr;
    const bool watched = IsWatched();
    log::Info("sandbox ad: closed after {:.1f} s ({})", elapsed_, watched ? "watched" : "early");
    GameObject::Destroy(&GetGameObject());
    if (content_.onClosed) content_.onClosed(watched);
}

}  // namespace tt
