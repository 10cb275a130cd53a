// The engine's drawing against bare SDL, its own per-frame work, template instantiation and atlas
// loading. Run headless: SDL_VIDEODRIVER=offscreen (the default here) draws on llvmpipe.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/render/Atlas.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/Template.h"

namespace tt {
namespace {

// The reference scene's size: a 540x960 window and 400 sprites. The ranges of the random positions
// in the Stage constructor are fitted to this shape, so change them together.
constexpr int kWidth = 540, kHeight = 960, kSprites = 400;

// One window, renderer and scene of 400 rotated sprites from one atlas, shared by the benchmarks.
struct Stage {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<RenderSystem> system;
    std::unique_ptr<AssetDatabase> db;
    // Plain pointers to components that belong to their GameObjects. They stay valid because the
    // benchmarks here destroy only the objects they instantiate themselves, and never these.
    std::vector<SpriteRenderer*> sprites;
    Sprite sprite;

    // Built on the first call and then kept, so set-up happens once per process. State carries
    // over between benchmarks: the angles that Animate leaves behind are where the next one
    // starts.
    static Stage& Get() {
        static Stage stage;
        return stage;
    }
    Stage() {
        log::SetConsole(false);
        // Must come before SDL_Init, which reads the variable to choose its driver. A value
        // already set in the environment wins.
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        // SDL returns null when it cannot make the accelerated renderer, and the software one then
        // takes its place. Figures from the two are not comparable.
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        system = std::make_unique<RenderSystem>(renderer);
        db = std::make_unique<AssetDatabase>();
        // The renderer is set before the sprite is loaded, because an SDL texture belongs to the
        // renderer that created it.
        db->SetRenderer(renderer);
        sprite = db->LoadSprite("atlases/test/shapes.json#arrow");
        Time::SetFixedStep(16);
        GameObject* eye = GameObject::Create("Eye");
        eye->AddComponent<Camera>().SetOrthographicSize(5);
        // A fixed seed gives the same scene on every run with the same C library. Each sprite
        // takes four values in a fixed order (x, y, rotation, sorting order), so one more
        // std::rand() call in the loop would change the whole scene after it.
        std::srand(7);
        for (int i = 0; i < kSprites; ++i) {
            GameObject* o = GameObject::Create("sprite");
            // x runs from -2.8 to 2.79 and y from -5 to 4.99. That matches the camera's size of 5
            // at this window shape: 5 * 540 / 960 is about 2.81 across.
            o->GetTransform().SetLocalPosition({static_cast<float>(std::rand() % 560) / 100.0f - 2.8f,
                                                static_cast<float>(std::rand() % 1000) / 100.0f - 5});
            o->GetTransform().SetLocalRotation(static_cast<float>(std::rand() % 360));
            SpriteRenderer& r = o->AddComponent<SpriteRenderer>();
            r.SetSprite(sprite);
            // Orders 0 to 3 are dealt out at random, so creation order is not drawing order and
            // the sort has work to do.
            r.SetSortingOrder(std::rand() % 4);
            sprites.push_back(&r);
        }
    }
    // Turns every sprite a little, as animated content does each frame.
    void Animate() {
        for (SpriteRenderer* r : sprites)
            r->GetTransform().SetLocalRotation(r->GetTransform().LocalRotation() + 1);
    }
    // Ends a frame the same way for both ways of drawing: present, then wait for the GPU.
    void Finish() {
        // Reading a pixel back makes SDL carry out its queued drawing before returning, so the
        // cost lands in the frame that caused it. The value itself does not matter; 4 is the pitch
        // in bytes of a single ARGB8888 pixel.
        SDL_RenderPresent(renderer);
        std::uint32_t pixel = 0;
        SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer, &one, SDL_PIXELFORMAT_ARGB8888, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }
};

struct PlainDraw {
    SDL_Rect source;
    SDL_FRect dest;
    double angle;
    SDL_FPoint center;
};

// Copies the engine's current draw list in its order, so RenderSystem::Prepare must have filled it
// first. The copies hold values, so they stay as they were when later frames rebuild the list.
std::vector<PlainDraw> PlainDraws(const Stage& stage) {
    std::vector<PlainDraw> draws;
    for (const DrawCommand& c : stage.system->List().Commands())
        draws.push_back({c.source, c.dest, c.angle, c.center});
    return draws;
}

// Binds one texture for all draws, which is right only while every sprite in the scene uses
// stage.sprite. With a second atlas, PlainDraw would have to carry its texture too.
void PlainFrame(Stage& stage, const std::vector<PlainDraw>& draws) {
    SDL_Texture* texture = stage.sprite.GetTexture()->Get();
    SDL_SetRenderDrawColor(stage.renderer, 0, 0, 0, 255);
    SDL_RenderClear(stage.renderer);
    for (const PlainDraw& d : draws)
        SDL_RenderCopyExF(stage.renderer, texture, &d.source, &d.dest, d.angle, &d.center, SDL_FLIP_NONE);
    stage.Finish();
}

// Both in one loop so that they meet the same machine state; reports each and their ratio.
void BM_EngineVersusPlainSdl(benchmark::State& state) {
    Stage& stage = Stage::Get();
    // Fills the draw list once, outside the timed loop, so that PlainDraws has commands to copy.
    // The plain side then repeats this still picture, while the engine's sprites go on turning.
    stage.system->Prepare();
    const std::vector<PlainDraw> draws = PlainDraws(stage);
    using Clock = std::chrono::steady_clock;
    double engine = 0, plain = 0;
    RenderStats stats;
    for (auto _ : state) {
        // Each half ends in Finish, so neither is charged for drawing the other left pending. The
        // engine's half includes Animate; the plain half has no counterpart to it.
        auto t0 = Clock::now();
        stage.Animate();
        stats = stage.system->RenderFrame();
        stage.Finish();
        auto t1 = Clock::now();
        PlainFrame(stage, draws);
        auto t2 = Clock::now();
        engine += std::chrono::duration<double, std::milli>(t1 - t0).count();
        plain += std::chrono::duration<double, std::milli>(t2 - t1).count();
    }
    // The two times are means per iteration, and the ratio comes from the totals because n cancels
    // out. For example, 300 ms against 200 ms over 100 iterations gives 3, 2 and 1.5. The draw
    // calls and texture switches are those of the last frame alone.
    const double n = static_cast<double>(state.iterations());
    state.counters["engine_ms"] = engine / n;
    state.counters["plain_sdl_ms"] = plain / n;
    state.counters["ratio"] = engine / plain;
    state.counters["draw_calls"] = stats.drawCalls;
    state.counters["texture_switches"] = stats.textureSwitches;
}
BENCHMARK(BM_EngineVersusPlainSdl)->Unit(benchmark::kMillisecond)->MinTime(3);

// The engine's own work for a frame of that scene, drawing excluded: update, transforms, culling,
// gathering and sorting the draw list.
void BM_EngineWorkPerFrame(benchmark::State& state) {
    Stage& stage = Stage::Get();
    for (auto _ : state) {
        // Turning the sprites first gives each pass changed transforms to work through. Nothing is
        // presented here, so Finish is not needed.
        stage.Animate();
        World::Update();
        World::LateUpdate();
        stage.system->Prepare();
        benchmark::DoNotOptimize(stage.system->List().Size());
    }
    // Counts what reached the last draw list, so sprites culled from view are left out and the
    // figure can fall below kSprites.
    state.counters["sprites"] = static_cast<double>(stage.system->List().Size());
}
BENCHMARK(BM_EngineWorkPerFrame)->Unit(benchmark::kMicrosecond);

// Builds a root with count - 1 children, so count includes the root. For 300 the last child has i
// = 298: column 18, row 14, position (5.4, 4.2), rotation 2086 % 360 = 286 and order 3.
nlohmann::json ManyObjects(int count) {
    // An explicit array keeps "children" a list even when count is 1; a default-constructed json
    // would be null.
    nlohmann::json children = nlohmann::json::array();
    for (int i = 0; i < count - 1; ++i) {
        const int column = i % 20, row = i / 20;  // twenty to a row
        children.push_back(
            {{"name", "object" + std::to_string(i)},
             {"transform", {{"position", {column * 0.3, row * 0.3}}, {"rotation", i * 7 % 360}}},
             {"components",
              {{{"type", "SpriteRenderer"}, {"sprite", "atlases/test/shapes.json#star"}, {"order", i % 5}},
               {{"type", "PolygonCollider2D"}}}}});
    }
    return {{"name", "Many"}, {"children", children}};
}

void BM_Instantiate300ObjectTemplate(benchmark::State& state) {
    Stage& stage = Stage::Get();
    // Loading the atlas and parsing the template stay outside the loop, so the timed part is
    // Instantiate alone.
    stage.db->Load<Atlas>("atlases/test/shapes.json");
    auto tpl = Template::Parse(ManyObjects(300), "many.json", *stage.db, ComponentRegistry::Global());
    for (auto _ : state) {
        GameObject* made = tpl->Instantiate(nullptr);
        // The clean-up is untimed but needed: without it every pass would leave another 300
        // objects in the world the other benchmarks share.
        state.PauseTiming();
        GameObject::Destroy(made);
        World::EndFrame();
        state.ResumeTiming();
    }
    state.counters["objects"] = static_cast<double>(tpl->ObjectCount());
}
BENCHMARK(BM_Instantiate300ObjectTemplate)->Unit(benchmark::kMillisecond);

// Reading, decoding and uploading an atlas, from a fresh database each time.
void BM_AtlasLoad(benchmark::State& state, const char* path) {
    Stage& stage = Stage::Get();
    for (auto _ : state) {
        // The database and the atlas are local to the pass and the timer is not paused, so
        // releasing them is part of the measured time.
        AssetDatabase db;
        db.SetRenderer(stage.renderer);
        if (!db.Exists(path)) {
            state.SkipWithError("atlas not baked");
            return;
        }
        auto atlas = db.Load<Atlas>(path);
        // Set inside the loop because the atlas does not outlive the pass; each pass overwrites
        // the same counters.
        state.counters["sprites"] = static_cast<double>(atlas->Names().size());
        state.counters["pixels"] = atlas->GetTexture().Width() * atlas->GetTexture().Height();
    }
}
BENCHMARK_CAPTURE(BM_AtlasLoad, test_shapes, "atlases/test/shapes.json")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_AtlasLoad, kitchen_2048, "atlases/kitchen.json")->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
