/*
 * Opens a visible, resizable SDL window with a renderer and presents frames to it. The constructor
 * starts SDL video, rejects an invisible driver nobody asked for, then creates the window and the
 * renderer, falling back from accelerated to software drawing. Once it succeeds, both pointers
 * stay non-null until the destructor, so the other methods use them unchecked.
 */
#include <SDL2/SDL.h>
#include <stdexcept>

#include "engine/host/Host.h"

namespace tt {
namespace {

class WindowHost final : public Host {
public:
    // A constructor that throws never reaches the destructor, so each failure below first undoes
    // the steps already taken.
    explicit WindowHost(const HostOptions& options) : Host(false) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(
                std::string("cannot open a window (is there a display? or use --headless): ") +
                SDL_GetError());
        }
        // Without a display SDL falls back to its invisible drivers; a window nobody sees is a mistake
        // unless that driver was asked for by name.
        const std::string driver = SDL_GetCurrentVideoDriver();
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        // With SDL_VIDEODRIVER unset, a driver of "dummy" is refused; with it set to "dummy", the
        // same driver is accepted.
        if ((driver == "offscreen" || driver == "dummy") && (!asked || driver != asked)) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("no display to open a window on; run with --headless");
        }
        window_ =
            SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE);
        if (!window_) {
            // Copied before the cleanup, because later SDL calls may replace the error text.
            const std::string error = SDL_GetError();
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("cannot create the window: " + error);
        }
        Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) flags |= SDL_RENDERER_PRESENTVSYNC;
        renderer_ = SDL_CreateRenderer(window_, -1, flags);
        // The second attempt asks for neither vsync nor render target support, so it can succeed
        // where those flags could not be met.
        if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        if (!renderer_) {
            const std::string error = SDL_GetError();
            SDL_DestroyWindow(window_);
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("cannot create a renderer for the window: " + error);
        }
    }

    ~WindowHost() override {
        // Reverse order of creation: the renderer draws to the window, and both need the video
        // subsystem.
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Renderer* Renderer() const override { return renderer_; }
    SDL_Window* Window() const override { return window_; }
    bool DrawsEveryFrame() const override { return true; }
    void Present() override { SDL_RenderPresent(renderer_); }

    int RefreshRate() const override {
        SDL_DisplayMode mode;
        const int display = SDL_GetWindowDisplayIndex(window_);
        // SDL reports a refresh rate of 0 when it is unspecified, so that case also takes the
        // fallback of 60, as does a failed query.
        if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
            return mode.refresh_rate;
        }
        return 60;
    }

    std::string Description() const override {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        return std::string("window, video ") + SDL_GetCurrentVideoDriver() + ", renderer " + info.name;
    }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

std::unique_ptr<Host> OpenWindowHost(const HostOptions& options) {
    return std::make_unique<WindowHost>(options);
}

}  // namespace tt
