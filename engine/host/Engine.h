#pragma once
// The program's frame loop over a Host. One frame:
//   SDL events (to the application notifications and the event hooks, where input reads them)
//   -> time -> main-thread jobs -> Update -> routines -> LateUpdate
//   -> draw (clear, the draw hooks in order) -> screenshots -> present -> deferred destroys.
// Headless, a frame is drawn only when it is written as a picture, unless renderAll is set; draw
// hooks may ask DrawsThisFrame() to skip their own preparation.
#include <SDL2/SDL_stdinc.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/host/Host.h"
#include "engine/host/HostOptions.h"
#include "engine/render/SdlTypes.h"

namespace tt {

struct PixelSize {
    int width = 0;
    int height = 0;
};

class Engine {
public:
    explicit Engine(HostOptions options);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine that is open, for the drawing and input layers; null when none is.
    static Engine* Current();

    // Opens SDL, the window or off-screen surface and audio. Throws std::runtime_error with the
    // reason (no display, no renderer).
    void Open();
    // Frames until the application quits, then Close. Returns the exit code: 0, or 1 when a
    // picture could not be written.
    int Run();
    // One frame; false once the application is quitting.
    bool RunFrame();
    // The quit notification, stored settings saved, every scene unloaded, SDL closed. Runs once.
    void Close();

    SDL_Renderer* Renderer() const;
    SDL_Window* Window() const;
    // Pixels of the drawing surface (the window's drawable size on a high-density display).
    PixelSize OutputSize() const;
    bool IsHeadless() const;
    bool DrawsThisFrame() const { return drawsThisFrame_; }
    const HostOptions& Options() const { return options_; }
    std::string Description() const;
    bool AudioOpen() const { return audioOpen_; }
    const std::string& AudioDriver() const { return audioDriver_; }

    using DrawHook = std::function<void(SDL_Renderer&)>;
    // Hooks run with a lower order first; the id removes them.
    int AddDrawHook(DrawHook hook, int order = 0);
    void RemoveDrawHook(int id);
    using EventHook = std::function<void(const SDL_Event&)>;
    int AddEventHook(EventHook hook);
    void RemoveEventHook(int id);
    // The back key: Escape on a desktop, the system back key on Android, pressed (not repeated).
    static bool IsBackKey(const SDL_Event& event);
    // An event hook that runs `hook` for each back key press; RemoveEventHook removes it. From the
    // first one on, Android's back button comes as a key instead of closing the activity.
    int AddBackKeyHook(std::function<void()> hook);
    void SetClearColor(Color color) { clearColor_ = color; }

    // Writes the next drawn frame to this file as PNG (the frame is drawn even headless).
    void RequestScreenshot(std::filesystem::path file);
    // Where --screenshot-every puts the picture of a frame: "<stem>_000300.png" beside the screenshot.
    static std::filesystem::path NumberedScreenshot(const std::filesystem::path& screenshot,
                                                    std::int64_t frame);
    // Reads the current drawing and writes it as PNG (the folder is created). False, logged, on failure.
    bool WritePng(const std::filesystem::path& file);

private:
    void OpenAudio();
    void PollEvents();
    void HandleEvent(const SDL_Event& event);
    void Draw();
    void UpdateScreen();
    void ToggleFullScreen();
    double ElapsedMs();

    HostOptions options_;
    std::unique_ptr<Host> host_;
    bool open_ = false;
    bool closed_ = false;
    bool audioOpen_ = false;
    std::string audioDriver_;
    bool drawsThisFrame_ = false;
    bool pictureFailed_ = false;
    bool minimized_ = false;
#ifndef __EMSCRIPTEN__
    int windowedWidth_ = 0, windowedHeight_ = 0;  // the window's own size while it fills the display
#endif
    Color clearColor_{0x2e, 0x3b, 0x55, 0xff};
    std::filesystem::path requested_;
    Uint64 lastCounter_ = 0;
    struct FrameWork {
        int count = 0;
        double sumMs = 0;
        double longestMs = 0;
        void Add(double ms) {
            ++count;
            sumMs += ms;
            longestMs = std::max(longestMs, ms);
        }
    } frameWork_;  // the browser's frames (Run)

    struct Hook {
        int id;
        int order;
        DrawHook draw;
    };
    std::vector<Hook> drawHooks_;
    std::vector<std::pair<int, EventHook>> eventHooks_;
    int nextHookId_ = 0;
    ScopedConnection pauseSubscription_;
};

}  // namespace tt
