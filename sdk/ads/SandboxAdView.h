#pragma once
// The sandbox network's full-screen ad, drawn over everything on a canvas of its own that takes
// every touch: the creative, its headline, a countdown and, once the ad may be closed, a close
// button. A rewarded ad counts as watched only when its countdown has run out; closing it before
// that ends it unwatched. Time is real time, so a paused or slowed game does not stretch the ad.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Sprite.h"

namespace tt {

class AssetDatabase;
class Button;
class GameObject;
class Text;

class SandboxAdView final : public Component {
public:
    struct Content {
        bool rewarded = false;
        double durationSeconds = 5;       // the countdown
        double closableAfterSeconds = 2;  // the close button shows from here
        std::string headline;
        Sprite picture;                   // may be empty
        AssetDatabase* assets = nullptr;  // icons; none: text only
        // Called once when the ad goes away; `watched` = the countdown had run out.
        std::function<void(bool watched)> onClosed;
    };

    // Builds the ad in the active scene and shows it.
    static SandboxAdView& Open(Content content);
    // The ad on screen, or null.
    static SandboxAdView* Showing();

    ~SandboxAdView() override;

    double SecondsLeft() const;
    bool IsWatched() const { return elapsed_ >= content_.durationSeconds; }
    bool IsClosable() const { return elapsed_ >= content_.closableAfterSeconds; }
    // The close button (hidden until the ad may be closed).
    Button* CloseButton() const { return closeButton_; }
    // What the close button does.
    void Close();

protected:
    void Update() override;

private:
    void Build();
    void Refresh();

    Content content_;
    double elapsed_ = 0;
    bool closed_ = false;
    Text* countdown_ = nullptr;
    Button* closeButton_ = nullptr;
};

}  // namespace tt
