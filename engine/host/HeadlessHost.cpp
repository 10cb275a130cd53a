#include <SDL2/SDL.h>
#include <cstdint>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.h"
#include "engine/host/Host.h"

namespace tt {
namespace {

// Off-screen drawing: SDL's offscreen video driver with the OpenGL renderer (EGL, no display server)
// where it works, else the dummy driver with the software renderer on a plain surface.
class HeadlessHost final : public Host {
public:
    explicit HeadlessHost(const HostOptions& options) : Host(true), renderAll_(options.renderAll) {
        const char* asked = SDL_getenv("SDL_VIDEODRIVER");
        const bool dummyAsked = asked && std::strcmp(asked, "dummy") == 0;
        if (dummyAsked || !OpenOffscreen(options)) OpenSoftware(options);
    }

    ~HeadlessHost() override {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
        if (surface_) SDL_FreeSurface(surface_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    SDL_Renderer* Renderer() const override { return renderer_; }
    SDL_Window* Window() const override { return window_; }
    bool DrawsEveryFrame() const override { return renderAll_; }
    void Present() override {
        // Off screen nothing ever waits for the OpenGL rasterizer, so a run that draws every frame
        // queues frame after frame in it: memory grows and the next read-back (a blurred popup)
        // waits for all of them. Reading one pixel every few frames drains the queue.
        if (window_ && renderAll_ && ++presented_ % kDrainEveryFrames == 0) {
            std::uint32_t pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(renderer_, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        }
        SDL_RenderPresent(renderer_);
    }
    int RefreshRate() const override { return 60; }

    std::string Description() const override {
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        return std::string("headless, video ") + SDL_GetCurrentVideoDriver() + ", renderer " + info.name;
    }

private:
    bool OpenOffscreen(const HostOptions& options) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            log::Info("headless: the offscreen video driver is not available ({}); drawing in software",
                      SDL_GetError());
            return false;
        }
        window_ = SDL_CreateWindow(options.title.c_str(), 0, 0, options.width, options.height,
                                   SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
        if (window_) {
            SDL_SetHint(SDL_HINT_RENDER_DRIVER, "opengl");
            renderer_ =
                SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        }
        if (renderer_) return true;
        log::Info("headless: no OpenGL renderer off screen ({}); drawing in software", SDL_GetError());
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }

    void OpenSoftware(const HostOptions& options) {
        SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
            throw std::runtime_error(std::string("cannot start SDL video, even the dummy driver: ") +
                                     SDL_GetError());
        }
        surface_ =
            SDL_CreateRGBSurfaceWithFormat(0, options.width, options.height, 32, SDL_PIXELFORMAT_ARGB8888);
        if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
        if (!renderer_) {
            const std::string error = SDL_GetError();
            if (surface_) SDL_FreeSurface(surface_);
            surface_ = nullptr;
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            throw std::runtime_error("cannot create the software renderer: " + error);
        }
    }

    static constexpr int kDrainEveryFrames = 4;

    bool renderAll_;
    std::int64_t presented_ = 0;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace

std::unique_ptr<Host> OpenHeadlessHost(const HostOptions& options) {
    return std::make_unique<HeadlessHost>(options);
}

}  // namespace tt
