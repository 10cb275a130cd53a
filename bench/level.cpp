// The first level in play.
// - Level1Frames: the real program, headless, with the built-in player winning level 1. The time is
//   the process's CPU time (user + system, all its threads) for the whole run; counters: frames
//   from its first tap until every goal is met, and CPU milliseconds per frame of the run
//   (location, interface, flights, slot updates and the player all running). "Drawn" draws every
//   frame (--render-all), 720x1280. Both also report the game's own vitals (--stats): frame time
//   p99 and max, frozen frames, main-thread time in saves, peak RSS and, drawn, draw calls and
//   draws per frame (medians).
// - TapToFlight: level 1's location in-process with the input, event system and location of the
//   game; a finger taps a visible wanted object and the counter is the number of frames from the
//   finger's release until the object is seen moving on its flight.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <unistd.h>
#include <nlohmann/json.hpp>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SyntheticInput.h"
#include "engine/physics/PolygonCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "engine/ui/EventSystem.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/tutorial/TutorialController.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/loader/LocationManager.h"
#include "hiddenobject/ui/PlaceObject.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"
#include "hiddenobject/world/WorldComponents.h"

namespace tt {
namespace {

namespace fs = std::filesystem;

const fs::path kGame = fs::path(TT_GENERATED_ASSETS_DIR).parent_path() / "bin/trinket-trove";

// Enough frames for the built-in player to win level 1 with room to spare (it needs about 1200);
// the run quits after them either way.
constexpr int kRunFrames = 1800;

// Frames between the first tap and the end of the goals (from the run's log), the CPU seconds
// the whole run took, and the run's vitals.
struct Span {
    double frames = -1;
    double cpuSeconds = -1;
    nlohmann::json vitals;
};

double ChildrenCpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_CHILDREN, &usage);
    const auto seconds = [](const timeval& t) {
        return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
    };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

Span PlayLevelOne(const std::string& extra) {
    const fs::path root = fs::temp_directory_path() / ("tt-bench-level-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path log = root / "run.log";
    const fs::path stats = root / "vitals.json";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kGame.string() +
                                " --headless --autoplay --fixed-dt 16 --frames " +
                                std::to_string(kRunFrames) + " " + extra + " --stats " + stats.string() +
                                " --data-dir " + (root / "data").string() + " >" + log.string() + " 2>&1";
    Span span;
    const double cpuBefore = ChildrenCpuSeconds();
    const int status = std::system(command.c_str());
    const double cpu = ChildrenCpuSeconds() - cpuBefore;
    if (status == 0) {
        std::ifstream in(log);
        std::stringstream text;
        text << in.rdbuf();
        const std::string all = text.str();
        std::smatch first, last;
        const std::regex tap(R"(\[(\d+\.\d+)\] info: autoplay \[(\d+)\]: tap )");
        const std::regex met(R"(\[(\d+\.\d+)\] info: autoplay \[(\d+)\]: every goal is met)");
        if (std::regex_search(all, first, tap) && std::regex_search(all, last, met)) {
            span.frames = std::stod(last[2]) - std::stod(first[2]);
            span.cpuSeconds = cpu;
        }
        std::ifstream vitals(stats);
        span.vitals = nlohmann::json::parse(vitals, nullptr, false);
    }
    fs::remove_all(root);
    return span;
}

void Level1Frames(benchmark::State& state, const std::string& extra) {
    double frames = 0, cpuSeconds = 0;
    Span last;
    for (auto _ : state) {
        Span span = PlayLevelOne(extra);
        if (span.frames <= 0 || span.cpuSeconds <= 0) {
            state.SkipWithError("the run did not win level 1 (is build/bin/trinket-trove built?)");
            return;
        }
        state.SetIterationTime(span.cpuSeconds);
        frames += span.frames;
        cpuSeconds += span.cpuSeconds;
        last = std::move(span);
    }
    const auto runs = static_cast<double>(state.iterations());
    state.counters["level_frames"] = frames / runs;
    state.counters["cpu_ms_per_frame"] = cpuSeconds * 1000 / (runs * kRunFrames);
    // The vitals of the last run.
    const nlohmann::json& v = last.vitals;
    if (!v.is_object()) return;
    state.counters["p99_frame_ms"] = v["frame_ms"]["p99"].get<double>();
    state.counters["max_frame_ms"] = v["frame_ms"]["max"].get<double>();
    state.counters["frozen_frames"] = v["frozen_frames"].get<double>();
    state.counters["peak_rss_mb"] = v["peak_rss_kb"].get<double>() / 1024;
    if (v["main_thread_work"].contains("save"))
        state.counters["longest_save_ms"] = v["main_thread_work"]["save"]["max_ms"].get<double>();
    if (v.contains("draw_calls_per_frame")) {
        state.counters["draw_calls"] = v["draw_calls_per_frame"]["median"].get<double>();
        state.counters["draws"] = v["draws_per_frame"]["median"].get<double>();
    }
}

void BM_Level1Frames(benchmark::State& state) {
    Level1Frames(state, "--size 720x1280");
}
void BM_Level1FramesDrawn(benchmark::State& state) {
    Level1Frames(state, "--size 720x1280 --render-all");
}
BENCHMARK(BM_Level1Frames)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Level1FramesDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(2);

// ---- from the tap to the flight ----

class TapStage {
public:
    TapStage() {
        log::SetConsole(false);
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_Init(SDL_INIT_VIDEO);
        window = SDL_CreateWindow("bench", 0, 0, 720, 1280, SDL_WINDOW_HIDDEN);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        RegisterEngineComponents(ComponentRegistry::Global());
        RegisterWorldComponents(ComponentRegistry::Global());
        RegisterBuiltinAssetKinds(db);
        db.SetRenderer(renderer);
        data.Load(MainData::PackagedDataDir());
        container.BindInstance<MainData>(data);
        container.BindInstance<InputSystem>(input);
        Time::SetFixedStep(16);
        input.SetScreenSize(720, 1280);
        Camera::SetScreenSize({720, 1280});
        GameObject::Create("Main Camera")->AddComponent<Camera>();
        GameObject::Create("EventSystem")->AddComponent<EventSystem>();
        manager = &GameObject::Create("World")->AddComponent<LocationManager>();
        manager->Construct(container, db);
        slot = &GameObject::Create("Slot")->AddComponent<PlaceObject>();
        slot->GetTransform().SetLocalPosition({360, 60});
        manager->ShowLocation("locations/level_001.json");
        for (int i = 0; i < 200 && !manager->IsLocationLoaded(); ++i) Frame();
        location = manager->CurrentLocation();
        // The in-level screen's part: take the object, send it to the slot.
        selecting = location->SubscribeSelect([this](HiddenLocationObject& o, bool) {
            o.FlyTo(*slot);
            return true;
        });
        Frame(2);
    }
    ~TapStage() {
        SceneManager::Reset();
        SDL_DestroyRenderer(renderer);
        SDL_DestroyWindow(window);
    }

    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) {
            input.BeginFrame();
            db.Pump();
            World::RunFrame(0);
        }
    }
    // A visible object not yet taken, and a point on it.
    HiddenLocationObject* Pick(Vec2& screen) {
        const Camera* camera = location->MainCamera();
        for (HiddenLocationObject* o : location->GetLocationObjects()->Objects()) {
            if (o->IsInGoal() || !o->GetGameObject().ActiveInHierarchy()) continue;
            const Vec2 world = o->TRObj().WorldPosition();
            const Vec2 p = camera->WorldToScreenPoint(world);
            if (p.x < 20 || p.y < 20 || p.x > 700 || p.y > 1260) continue;
            if (location->PeekTapObject(world) != o) continue;
            screen = p;
            return o;
        }
        return nullptr;
    }

    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    AssetDatabase db;
    MainData data;
    Container container;
    InputSystem input;
    LocationManager* manager = nullptr;
    Location* location = nullptr;
    PlaceObject* slot = nullptr;
    ScopedConnection selecting;
};

void BM_TapToFlight(benchmark::State& state) {
    TapStage stage;
    if (!stage.location) {
        state.SkipWithError("level 1 did not load");
        return;
    }
    double frames = 0;
    int taps = 0;
    for (auto _ : state) {
        Vec2 p;
        HiddenLocationObject* object = stage.Pick(p);
        if (!object) {
            state.SkipWithError("no object left in sight");
            break;
        }
        const Vec2 before = object->TRObj().WorldPosition();
        stage.input.HandleEvent(synthetic::FingerDown(1, p, stage.input));
        stage.Frame(2);
        stage.input.HandleEvent(synthetic::FingerUp(1, p, stage.input));
        int waited = 0;
        do {
            stage.Frame();
            ++waited;
        } while (object->TRObj().WorldPosition() == before && waited < 60);
        frames += waited;
        ++taps;
    }
    if (taps > 0) state.counters["frames_from_release"] = frames / taps;
}
BENCHMARK(BM_TapToFlight)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
}  // namespace tt
