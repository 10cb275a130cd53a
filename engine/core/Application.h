#pragma once
// The application as the game sees it: pause, focus and quit notifications, the screen, the safe
// area and frame-rate settings. The host feeds it from the window system and acts on its requests.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace tt {

// Screen edges kept clear of notches and rounded corners, in pixels.
struct SafeAreaInsets {
    int top = 0;
    int bottom = 0;
    int left = 0;
    int right = 0;
    bool operator==(const SafeAreaInsets&) const = default;
};

class Application {
public:
    // true when the application goes to the background, false when it comes back. Raised on changes only.
    static Event<bool> onPause;
    static Event<bool> onFocus;
    // Raised once, when the application ends (a window closed, Quit(), the end of a run of --frames).
    static Event<> onQuit;
    // The application was opened through a link ("trinkettrove://open?starter"), with the link.
    static Event<std::string> onDeepLinkActivated;

    // Asks the host to end after the current frame.
    static void Quit();
    static bool IsQuitRequested();
    static bool IsPaused();
    static bool IsFocused();
    // The link the application was last opened through; empty when it was started plainly.
    static const std::string& AbsoluteURL();

    // Pixels of the drawing surface.
    static Vec2 ScreenSize();
    // The safe rectangle in pixels, origin at the bottom-left corner, y up (as interface anchors).
    static Rect SafeArea();
    static SafeAreaInsets SafeAreaInsetsPx();
    // The display's refresh rate in hertz (60 when unknown).
    static int RefreshRate();
    // The two-letter code of the device's preferred language: the system's list first, then the
    // locale variables; "en" when neither says.
    static std::string SystemLanguage();

    // Frames per second to aim for; 0 or less lets the display's vertical sync decide.
    static void SetTargetFrameRate(int fps);
    static int TargetFrameRate();
    // Whether frames keep running while the application is in the background (default false).
    static void SetRunInBackground(bool run);
    static bool RunInBackground();
    // Keeps the display awake while the game runs.
    static void SetScreenNeverSleeps(bool neverSleeps);
    static bool ScreenNeverSleeps();

    // --- For the host ---
    static void SetScreen(Vec2 size, SafeAreaInsets insets, int refreshRate);
    static void NotifyPause(bool paused);
    static void NotifyFocus(bool focused);
    // Raises onQuit the first time only.
    static void NotifyQuit();
    // Remembers the link and raises onDeepLinkActivated.
    static void NotifyDeepLink(std::string url);
    // Back to the start state, subscribers dropped (tests).
    static void Reset();
};

}  // namespace tt
