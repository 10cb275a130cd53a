#include "engine/host/Engine.h"

#include <SDL2/SDL_image.h>
#include <SDL2/SDL_mixer.h>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <system_error>

#include "engine/core/Application.h"
#include "engine/core/BrowserPage.h"
#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/StoredSettings.h"
#include "engine/core/Time.h"
#include "engine/core/Vitals.h"
#include "engine/core/World.h"

namespace tt {
namespace {

Engine* current = nullptr;

#ifdef __EMSCRIPTEN__
constexpr bool kBrowser = true;
#else
constexpr bool kBrowser = false;
#endif

// Whether a sound server or card is there to try. Without one SDL's attempts only print noise.
bool SoundDevicePresent() {
    namespace fs = std::filesystem;
    std::error_code ec;
    if (SDL_getenv("PULSE_SERVER")) return true;
    if (const char* runtime = SDL_getenv("XDG_RUNTIME_DIR")) {
        if (fs::exists(fs::path(runtime) / "pulse" / "native", ec) ||
            fs::exists(fs::path(runtime) / "pipewire-0", ec)) {
            return true;
        }
    }
    for (const auto& entry : fs::directory_iterator("/dev/snd", ec)) {
        if (entry.path().filename().string().starts_with("pcm")) return true;
    }
    return false;
}

}  // namespace

Engine::Engine(HostOptions options) : options_(std::move(options)) {
    if (current) throw std::logic_error("only one Engine may exist at a time");
    current = this;
}

Engine::~Engine() {
    Close();
    current = nullptr;
}

Engine* Engine::Current() {
    return current;
}

void Engine::Open() {
    if (open_) return;
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        throw std::runtime_error(std::string("cannot start SDL: ") + SDL_GetError());
    }
    host_ = options_.headless ? OpenHeadlessHost(options_) : OpenWindowHost(options_);
    open_ = true;
    IMG_Init(IMG_INIT_PNG);
    SDL_SetRenderDrawBlendMode(host_->Renderer(), SDL_BLENDMODE_BLEND);
    OpenAudio();
    if (options_.fixedDtMs > 0) Time::SetFixedStep(options_.fixedDtMs);
    UpdateScreen();
#ifdef __EMSCRIPTEN__
    // A page that is hidden may never get another frame (the tab is switched away, closed or
    // reloaded): the game pauses, and so saves, while the browser reports it, not in a later frame.
    SDL_AddEventWatch(
        [](void* engine, SDL_Event* event) {
            const bool hidden =
                event->type == SDL_APP_TERMINATING ||
                (event->type == SDL_WINDOWEVENT && event->window.event == SDL_WINDOWEVENT_HIDDEN);
            auto* self = static_cast<Engine*>(engine);
            if (hidden && !self->minimized_) {
                self->minimized_ = true;
                Application::NotifyPause(true);
            }
            return 0;
        },
        this);
#endif
    pauseSubscription_ = Application::onPause.Subscribe([](bool paused) {
        if (paused) StoredSettings::SaveMain();
    });
    vitals::Mark("engine_open");
    log::Info("engine: {}, {}x{}, audio {}", host_->Description(), OutputSize().width, OutputSize().height,
              audioDriver_.empty() ? "off" : audioDriver_);
}

void Engine::OpenAudio() {
    // A headless run has nobody listening, and a machine without sound has nothing to open: go straight
    // to the silent driver unless one was named.
    if (!SDL_getenv("SDL_AUDIODRIVER") && (options_.headless || !SoundDevicePresent())) {
        SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    }
    auto tryOpen = [] {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
        if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) == 0) return true;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    };
    Mix_Init(MIX_INIT_OGG);
    audioOpen_ = tryOpen();
    if (!audioOpen_) {
        log::Info("audio: no device opened ({}); using the silent driver", SDL_GetError());
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        audioOpen_ = tryOpen();
    }
    if (audioOpen_) {
        audioDriver_ = SDL_GetCurrentAudioDriver() ? SDL_GetCurrentAudioDriver() : "unknown";
    } else {
        log::Warning("audio: not even the silent driver opened ({}); the game runs without sound",
                     SDL_GetError());
    }
}

void Engine::UpdateScreen() {
    const PixelSize size = OutputSize();
    Application::SetScreen({static_cast<float>(size.width), static_cast<float>(size.height)},
                           options_.safeArea, host_->RefreshRate());
}

// F11 on a desktop: the window fills its display, or goes back to its own size. The size change
// arrives as a window event, and the game lays itself out again from there. In a browser F11 is the
// browser's own.
// Full screen is the window manager's to grant: without one (a bare X server such as Xvfb) the
// window would keep its size while SDL reports the display's, and an OpenGL frame would be cut at
// the old width. So the window is first given the display's size itself, and its own size back
// when it leaves full screen.
void Engine::ToggleFullScreen() {
#ifndef __EMSCRIPTEN__
    SDL_Window* window = host_ ? host_->Window() : nullptr;
    if (!window || host_->IsHeadless()) return;
    const bool full = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
    if (!full) {
        SDL_GetWindowSize(window, &windowedWidth_, &windowedHeight_);
        SDL_Rect display{};
        if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0)
            SDL_SetWindowSize(window, display.w, display.h);
    }
    if (SDL_SetWindowFullscreen(window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log::Warning("full screen cannot be switched: {}", SDL_GetError());
    if (full && windowedWidth_ > 0) SDL_SetWindowSize(window, windowedWidth_, windowedHeight_);
#endif
}

int Engine::Run() {
    Open();
#ifdef __EMSCRIPTEN__
    // The browser owns the loop: one frame per animation frame, and nothing may block it. This call
    // does not return; the caller's locals stay alive for the frames that follow.
    // Every 600 frames the log tells how long the frames took to compute (the page's own frame
    // rate says nothing about that).
    emscripten_set_main_loop_arg(
        [](void* engine) {
            auto* self = static_cast<Engine*>(engine);
            const Uint64 start = SDL_GetPerformanceCounter();
            const bool more = self->RunFrame();
            self->frameWork_.Add(static_cast<double>(SDL_GetPerformanceCounter() - start) * 1000.0 /
                                 static_cast<double>(SDL_GetPerformanceFrequency()));
            if (self->frameWork_.count == 600) {
                log::Info("engine: frame work over 600 frames: mean {:.2f} ms, longest {:.2f} ms",
                          self->frameWork_.sumMs / 600, self->frameWork_.longestMs);
                self->frameWork_ = {};
            }
            if (more) return;
            self->Close();
            if (!Application::FailureReason().empty()) BrowserPage::ShowError(Application::FailureReason());
            emscripten_cancel_main_loop();
        },
        this, 0, true);
    return 0;
#else
    while (RunFrame()) {
    }
    Close();
    return pictureFailed_ || !Application::FailureReason().empty() ? 1 : 0;
#endif
}

double Engine::ElapsedMs() {
    const Uint64 now = SDL_GetPerformanceCounter();
    // The first frame counts as one display refresh.
    const double ms = lastCounter_ == 0 ? 1000.0 / Application::RefreshRate()
                                        : static_cast<double>(now - lastCounter_) * 1000.0 /
                                              static_cast<double>(SDL_GetPerformanceFrequency());
    lastCounter_ = now;
    return ms;
}

bool Engine::RunFrame() {
    if (!open_) Open();
    if (closed_) return false;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    PollEvents();
    World::RunFrame(ElapsedMs(), [this] { Draw(); });
    if (Time::FrameCount() == 1) log::Info("engine: first frame drawn {} ms after start", SDL_GetTicks());
    if (!options_.statsFile.empty()) {
        const double frameMs = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        vitals::AddFrame(frameMs, drawsThisFrame_);
        vitals::Mark("first_frame");
        if (frameMs > vitals::kFrozenFrameMs)
            log::Warning("engine: frame {} froze for {:.0f} ms", Time::FrameCount(), frameMs);
    }
    if (options_.frames > 0 && Time::FrameCount() >= options_.frames) Application::Quit();

    // Pace to the target frame rate when vertical sync does not (headless runs go as fast as they can;
    // in the browser the animation frame paces).
    const int target = Application::TargetFrameRate();
    if (!host_->IsHeadless() && !kBrowser && target > 0 && !Application::IsQuitRequested()) {
        const double spentMs = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) * 1000.0 /
                               static_cast<double>(SDL_GetPerformanceFrequency());
        const double leftMs = 1000.0 / target - spentMs;
        if (leftMs >= 1) SDL_Delay(static_cast<Uint32>(leftMs));
    }
    return !Application::IsQuitRequested();
}

void Engine::PollEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) HandleEvent(event);
    // In the background the game waits for the window to come back (unless asked to run on). The
    // browser stops calling for frames by itself while the page is hidden.
    bool waited = false;
    while (Application::IsPaused() && !Application::RunInBackground() && !Application::IsQuitRequested() &&
           !host_->IsHeadless() && !kBrowser) {
        if (SDL_WaitEventTimeout(&event, 250)) HandleEvent(event);
        waited = true;
    }
    // The time spent waiting is not a frame's duration.
    if (waited) lastCounter_ = SDL_GetPerformanceCounter();
}

void Engine::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            Application::Quit();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            Application::NotifyPause(true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            Application::NotifyPause(false);
            break;
        case SDL_WINDOWEVENT:
            switch (event.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    Application::NotifyFocus(true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    Application::NotifyFocus(false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    minimized_ = true;
                    Application::NotifyPause(true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    if (minimized_) {
                        minimized_ = false;
                        Application::NotifyPause(false);
                    }
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    UpdateScreen();
                    break;
                default:
                    break;
            }
            break;
        case SDL_KEYDOWN:
            if (event.key.keysym.sym == SDLK_F11 && event.key.repeat == 0) ToggleFullScreen();
            break;
        default:
            break;
    }
    // Hooks may remove themselves while they run.
    const auto hooks = eventHooks_;
    for (const auto& [id, hook] : hooks) hook(event);
}

void Engine::Draw() {
    const std::int64_t frame = Time::FrameCount();
    std::vector<std::filesystem::path> pictures;
    if (!requested_.empty()) pictures.push_back(std::exchange(requested_, {}));
    if (options_.screenshotEvery > 0 && frame % options_.screenshotEvery == 0) {
        pictures.push_back(NumberedScreenshot(options_.screenshot, frame));
    }
    const bool last = Application::IsQuitRequested() || (options_.frames > 0 && frame >= options_.frames);
    if (last && !options_.screenshot.empty()) pictures.push_back(options_.screenshot);

    drawsThisFrame_ = host_->DrawsEveryFrame() || !pictures.empty();
    if (!drawsThisFrame_) return;
    SDL_Renderer* renderer = host_->Renderer();
    SDL_SetRenderTarget(renderer, nullptr);
    SDL_SetRenderDrawColor(renderer, clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    SDL_RenderClear(renderer);
    const auto hooks = drawHooks_;
    for (const Hook& hook : hooks) {
        try {
            hook.draw(*renderer);
        } catch (const std::exception& e) {
            log::Error("a draw hook failed: {}", e.what());
        }
    }
    for (const auto& file : pictures) {
        if (!WritePng(file)) pictureFailed_ = true;
    }
    host_->Present();
}

std::filesystem::path Engine::NumberedScreenshot(const std::filesystem::path& screenshot,
                                                 std::int64_t frame) {
    const std::filesystem::path base = screenshot.empty() ? std::filesystem::path("shots/f.png") : screenshot;
    char number[32];
    std::snprintf(number, sizeof number, "_%06lld", static_cast<long long>(frame));
    const std::string extension = base.has_extension() ? base.extension().string() : ".png";
    return base.parent_path() / (base.stem().string() + number + extension);
}

bool Engine::WritePng(const std::filesystem::path& file) {
    const PixelSize size = OutputSize();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, size.width, size.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        log::Error("screenshot {}: {}", file.string(), SDL_GetError());
        return false;
    }
    bool ok = SDL_RenderReadPixels(host_->Renderer(), nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels,
                                   surface->pitch) == 0;
    std::error_code ec;
    if (ok && file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    // Written beside and renamed, so a reader never sees half a picture.
    const std::filesystem::path temp = file.string() + ".tmp";
    ok = ok && IMG_SavePNG(surface, temp.c_str()) == 0;
    if (ok) {
        std::filesystem::rename(temp, file, ec);
        ok = !ec;
    }
    if (!ok) {
        log::Error("screenshot {} not written: {}", file.string(),
                   ec ? ec.message() : std::string(SDL_GetError()));
        std::filesystem::remove(temp, ec);
    }
    SDL_FreeSurface(surface);
    return ok;
}

void Engine::Close() {
    if (closed_ || !open_) return;
    closed_ = true;
    Application::NotifyQuit();
    StoredSettings::CloseMain();
    SceneManager::UnloadAllNow();
    MainThreadDispatcher::Clear();
    pauseSubscription_.Release();
    if (audioOpen_) Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    host_.reset();
    IMG_Quit();
    SDL_Quit();
    log::Info("engine: closed after {} frames", Time::FrameCount());
    if (!options_.statsFile.empty() && vitals::WriteReport(options_.statsFile))
        log::Info("engine: vitals written to {}", options_.statsFile.string());
}

SDL_Renderer* Engine::Renderer() const {
    return host_ ? host_->Renderer() : nullptr;
}
SDL_Window* Engine::Window() const {
    return host_ ? host_->Window() : nullptr;
}
bool Engine::IsHeadless() const {
    return options_.headless;
}
std::string Engine::Description() const {
    return host_ ? host_->Description() : "closed";
}

PixelSize Engine::OutputSize() const {
    PixelSize size{options_.width, options_.height};
    if (host_) SDL_GetRendererOutputSize(host_->Renderer(), &size.width, &size.height);
    return size;
}

int Engine::AddDrawHook(DrawHook hook, int order) {
    const int id = ++nextHookId_;
    drawHooks_.push_back({id, order, std::move(hook)});
    std::stable_sort(drawHooks_.begin(), drawHooks_.end(),
                     [](const Hook& a, const Hook& b) { return a.order < b.order; });
    return id;
}

void Engine::RemoveDrawHook(int id) {
    std::erase_if(drawHooks_, [id](const Hook& h) { return h.id == id; });
}

int Engine::AddEventHook(EventHook hook) {
    const int id = ++nextHookId_;
    eventHooks_.emplace_back(id, std::move(hook));
    return id;
}

void Engine::RemoveEventHook(int id) {
    std::erase_if(eventHooks_, [id](const auto& h) { return h.first == id; });
}

bool Engine::IsBackKey(const SDL_Event& event) {
    if (event.type != SDL_KEYDOWN || event.key.repeat) return false;
    return event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK;
}

int Engine::AddBackKeyHook(std::function<void()> hook) {
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    return AddEventHook([hook = std::move(hook)](const SDL_Event& event) {
        if (IsBackKey(event)) hook();
    });
}

void Engine::RequestScreenshot(std::filesystem::path file) {
    requested_ = std::move(file);
}

}  // namespace tt
