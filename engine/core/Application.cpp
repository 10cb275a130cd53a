/*
 * Keeps the process-wide application state in one static record and raises events when the host
 * reports a change. The game reads and sets values through plain accessors, while the host pushes
 * news in through SetScreen and the Notify calls. Quit only marks the request; onQuit fires when
 * NotifyQuit is called.
 */
#include "engine/core/Application.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <string>

namespace tt {
namespace {

struct State {
    bool quitRequested = false;
    bool quitNotified = false;
    bool paused = false;
    bool focused = true;
    Vec2 screen{720, 1280};
    SafeAreaInsets insets;
    int refreshRate = 60;
    int targetFrameRate = 0;
    bool runInBackground = false;
    bool neverSleeps = false;
    std::string absoluteUrl;
};

State& Get() {
    // Built on first use, so code that runs during static initialisation can already call in.
    static State state;
    return state;
}

}  // namespace

Event<bool> Application::onPause;
Event<bool> Application::onFocus;
Event<> Application::onQuit;
Event<std::string> Application::onDeepLinkActivated;

const std::string& Application::AbsoluteURL() {
    return Get().absoluteUrl;
}

void Application::NotifyDeepLink(std::string url) {
    Get().absoluteUrl = std::move(url);
    onDeepLinkActivated.Invoke(Get().absoluteUrl);
}

void Application::Quit() {
    Get().quitRequested = true;
}
bool Application::IsQuitRequested() {
    return Get().quitRequested;
}
bool Application::IsPaused() {
    return Get().paused;
}
bool Application::IsFocused() {
    return Get().focused;
}
Vec2 Application::ScreenSize() {
    return Get().screen;
}
SafeAreaInsets Application::SafeAreaInsetsPx() {
    return Get().insets;
}
int Application::RefreshRate() {
    return Get().refreshRate;
}
void Application::SetTargetFrameRate(int fps) {
    Get().targetFrameRate = fps;
}
int Application::TargetFrameRate() {
    return Get().targetFrameRate;
}
void Application::SetRunInBackground(bool run) {
    Get().runInBackground = run;
}
bool Application::RunInBackground() {
    return Get().runInBackground;
}
void Application::SetScreenNeverSleeps(bool neverSleeps) {
    Get().neverSleeps = neverSleeps;
}
bool Application::ScreenNeverSleeps() {
    return Get().neverSleeps;
}

Rect Application::SafeArea() {
    const State& s = Get();
    // Clamped at zero so that insets wider than the screen give an empty size, not a negative one.
    // With a 720x1280 screen, top 80 and bottom 40, the result is x 0, y 40, width 720, height
    // 1160.
    const float w = std::max(0.f, s.screen.x - static_cast<float>(s.insets.left + s.insets.right));
    const float h = std::max(0.f, s.screen.y - static_cast<float>(s.insets.top + s.insets.bottom));
    return {static_cast<float>(s.insets.left), static_cast<float>(s.insets.bottom), w, h};
}

void Application::SetScreen(Vec2 size, SafeAreaInsets insets, int refreshRate) {
    State& s = Get();
    s.screen = size;
    s.insets = insets;
    s.refreshRate = refreshRate > 0 ? refreshRate : 60;
}

void Application::NotifyPause(bool paused) {
    if (Get().paused == paused) return;
    // Stored before the event, so a handler that asks IsPaused gets the new value and a repeated
    // notification from inside it returns early.
    Get().paused = paused;
    onPause.Invoke(paused);
}

void Application::NotifyFocus(bool focused) {
    if (Get().focused == focused) return;
    Get().focused = focused;
    onFocus.Invoke(focused);
}

void Application::NotifyQuit() {
    if (Get().quitNotified) return;
    Get().quitNotified = true;
    // Set here too, since a closed window arrives without a call to Quit.
    Get().quitRequested = true;
    onQuit.Invoke();
}

void Application::Reset() {
    // The events live outside State, so assigning a fresh record leaves their subscribers in
    // place; each is cleared separately.
    Get() = State{};
    onPause.Clear();
    onFocus.Clear();
    onQuit.Clear();
    onDeepLinkActivated.Clear();
}

std::string Application::SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        // Copied before SDL_free, which releases the strings along with the list.
        std::string language = locales[0].language ? locales[0].language : "";
        SDL_free(locales);
        if (!language.empty()) return language.substr(0, 2);
    }
    // "ru_RU.UTF-8" and the like.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && std::string(value).size() >= 2 && std::string(value) != "C" &&
            std::string(value) != "POSIX") {
            return std::string(value).substr(0, 2);
        }
    }
    return "en";
}

}  // namespace tt
