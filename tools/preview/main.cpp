// preview TEMPLATE --size WxH --out FILE.png [--frames N] [--no-batching]
// Instantiates a template off screen, runs N frames (default 3, so Start and first updates run) and
// writes the last one (--no-batching: one draw call per sprite, to compare). Without a camera in the
// template, one is added that frames every sprite. The tool links the engine only: components of the game are
// left out (with a warning), so what shows is the template's artwork.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: preview TEMPLATE --size WxH --out FILE.png [--frames N] [--no-batching]\n");
    return 2;
}

// A camera over the bounds of every sprite, with a small margin.
void AddFittingCamera(int width, int height) {
    float minX = std::numeric_limits<float>::max(), minY = minX, maxX = -minX, maxY = -minX;
    for (const tt::SpriteRenderer* r : tt::SpriteRenderer::All())
        for (const tt::Vec2& p : r->WorldCorners()) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
    tt::GameObject* object = tt::GameObject::Create("Preview Camera");
    tt::Camera& camera = object->AddComponent<tt::Camera>();
    if (minX > maxX) return;
    object->GetTransform().SetLocalPosition({(minX + maxX) / 2, (minY + maxY) / 2});
    const float aspect = static_cast<float>(width) / static_cast<float>(height);
    camera.SetOrthographicSize(std::max((maxY - minY) / 2, (maxX - minX) / 2 / aspect) * 1.05f);
}

}  // namespace

int main(int argc, char** argv) {
    std::string templatePath, out;
    int width = 720, height = 1280, frames = 3;
    bool batching = true;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--size" && i + 1 < argc) {
            if (std::sscanf(argv[++i], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0)
                return Usage();
        } else if (arg == "--out" && i + 1 < argc) {
            out = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            frames = std::max(1, std::atoi(argv[++i]));
        } else if (arg == "--no-batching") {
            batching = false;
        } else if (!arg.empty() && arg[0] != '-' && templatePath.empty()) {
            templatePath = arg;
        } else {
            return Usage();
        }
    }
    if (templatePath.empty() || out.empty()) return Usage();
    // A file given by its path on disk (rather than as an asset path) is used as it is.
    if (std::filesystem::is_regular_file(templatePath))
        templatePath = std::filesystem::absolute(templatePath).string();

    // Off screen: EGL on llvmpipe when it is there, else the dummy driver and the software renderer.
    if (!std::getenv("SDL_VIDEODRIVER")) SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
        if (SDL_Init(SDL_INIT_VIDEO) != 0) {
            tt::log::Error("preview: no video driver: {}", SDL_GetError());
            return 1;
        }
    }
    SDL_Window* window = SDL_CreateWindow("preview", 0, 0, width, height, SDL_WINDOW_HIDDEN);
    SDL_Renderer* renderer =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (window && !renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        tt::log::Error("preview: no renderer: {}", SDL_GetError());
        return 1;
    }
    int code = 0;
    {
        tt::RenderSystem renderSystem(renderer);
        renderSystem.SetBatching(batching);
        tt::AssetDatabase db;
        db.SetRenderer(renderer);
        tt::InputSystem input;
        input.SetScreenSize(width, height);
        tt::AudioMixer mixer;
        tt::Container container;
        container.BindInstance(db);
        container.BindInstance(renderSystem);
        container.BindInstance(input);
        container.BindInstance(mixer);
        tt::Time::SetFixedStep(16);
        tt::ComponentRegistry::Global().SetSkipUnknownTypes(true);
        try {
            db.Load<tt::Template>(templatePath)->Instantiate(&container);
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s\n", e.what());
            code = 1;
        }
        if (code == 0) {
            tt::Camera::SetScreenSize({static_cast<float>(width), static_cast<float>(height)});
            if (tt::Camera::All().empty()) AddFittingCamera(width, height);
            for (int frame = 1; frame <= frames; ++frame) {
                db.Pump();
                tt::World::RunFrame(16, [&] {
                    if (frame < frames) return;
                    const tt::RenderStats stats = renderSystem.RenderFrame();
                    tt::log::Info("preview: {} draws, {} texture switches, {} captures", stats.drawCalls,
                                  stats.textureSwitches, stats.captures);
                    if (!tt::Screenshot::Save(renderer, out)) code = 1;
                });
            }
        }
        tt::SceneManager::UnloadAllNow();
    }
    SDL_DestroyRenderer(renderer);
    SDL_DestroyWindow(window);
    SDL_Quit();
    return code;
}
