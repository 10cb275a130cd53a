// Loading a location: reading its template, loading its artwork (atlases and the painted
// background, decoded and uploaded) and instantiating it, for the largest shipped location.
// The game's own location components register with the gameplay code; until they are in the
// registry the template is loaded with the engine's components only (sprites, colliders,
// animation), which is where nearly all of the objects and all of the artwork are.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

struct Stage {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderSystem> system;
    fs::path location;  // the largest shipped location
    fs::path prepared;  // its template as the registry can read it now
    int hiddenObjects = 0;

    static Stage& Get() {
        static Stage stage;
        return stage;
    }
    Stage() {
        log::SetConsole(false);
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 540, 960, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        system = std::make_unique<RenderSystem>(renderer);
        Time::SetFixedStep(16);
        FindLargest();
        Prepare();
    }

    static std::string Read(const fs::path& file) {
        std::ifstream in(file);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    static int CountHidden(const Json& node) {
        int count = 0;
        for (const Json& c : node.value("components", Json::array()))
            count += c.value("type", "") == "HiddenLocationObject";
        for (const Json& child : node.value("children", Json::array())) count += CountHidden(child);
        return count;
    }

    void FindLargest() {
        for (const auto& entry : fs::directory_iterator(fs::path(TT_ASSETS_DIR) / "locations")) {
            const int count = CountHidden(Json::parse(Read(entry.path())));
            if (count > hiddenObjects) hiddenObjects = count, location = entry.path();
        }
    }

    // Keeps the components the registry knows (the game registers its own with the gameplay code).
    void Prepare() {
        Json root = Json::parse(Read(location));
        const ComponentRegistry& registry = ComponentRegistry::Global();
        std::function<void(Json&)> keep = [&](Json& node) {
            if (node.contains("components")) {
                Json kept = Json::array();
                for (Json& c : node["components"]) {
                    if (registry.Find(c.value("type", ""))) kept.push_back(std::move(c));
                }
                node["components"] = std::move(kept);
            }
            if (node.contains("children")) {
                for (Json& child : node["children"]) keep(child);
            }
        };
        keep(root);
        prepared = fs::temp_directory_path() / ("bench_location_" + location.filename().string());
        std::ofstream(prepared) << root.dump();
    }
};

// A fresh asset database each time, so the artwork is read, decoded and uploaded every run.
void BM_LoadLargestLocation(benchmark::State& state) {
    Stage& stage = Stage::Get();
    if (stage.location.empty()) {
        state.SkipWithError("no locations");
        return;
    }
    size_t objects = 0;
    for (auto _ : state) {
        AssetDatabase db;
        db.SetRenderer(stage.renderer);
        std::shared_ptr<Template> location = db.Load<Template>(stage.prepared.string());
        GameObject* made = location->Instantiate(nullptr);
        objects = location->ObjectCount();
        state.PauseTiming();
        GameObject::Destroy(made);
        World::EndFrame();
        state.ResumeTiming();
    }
    state.SetLabel(stage.location.filename().string());
    state.counters["hidden_objects"] = stage.hiddenObjects;
    state.counters["objects"] = static_cast<double>(objects);
}
BENCHMARK(BM_LoadLargestLocation)->Unit(benchmark::kMillisecond);

// Instantiating alone, with the template and artwork already loaded.
void BM_InstantiateLargestLocation(benchmark::State& state) {
    Stage& stage = Stage::Get();
    AssetDatabase db;
    db.SetRenderer(stage.renderer);
    std::shared_ptr<Template> location = db.Load<Template>(stage.prepared.string());
    for (auto _ : state) {
        GameObject* made = location->Instantiate(nullptr);
        state.PauseTiming();
        GameObject::Destroy(made);
        World::EndFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(location->ObjectCount());
}
BENCHMARK(BM_InstantiateLargestLocation)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
