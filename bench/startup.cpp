// Start-up of the real program, headless: from launch to the first screen shown (the reported
// time), and to the first interactive frame (the loading scene faded out and gone; its frame
// number, and the real time it took with 16 ms frames run as fast as they go: at 60 frames per
// second the loading's closing fade adds its 0.7 s on top of the first screen). Offline, so the
// figures are the game's own work: SDL, data, scenes, saves, first screen. "Fresh" starts a new
// player (no saves), "Returning" reads the saves of an earlier run. The times come from its log.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The generated assets live in the build folder, beside its programs.
const fs::path kGame = fs::path(TT_GENERATED_ASSETS_DIR).parent_path() / "bin/trinket-trove";

struct Timings {
    double firstScreenMs = -1;
    double interactiveMs = -1;
    double interactiveFrame = -1;
};

Timings Launch(const fs::path& dataDir) {
    const fs::path log = dataDir.parent_path() / "startup.log";
    const std::string command = "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " + kGame.string() +
                                " --headless --fixed-dt 16 --frames 150 --data-dir " + dataDir.string() +
                                " >" + log.string() + " 2>&1";
    Timings t;
    if (std::system(command.c_str()) != 0) return t;
    std::ifstream in(log);
    std::stringstream text;
    text << in.rdbuf();
    const std::string all = text.str();
    std::smatch m;
    if (std::regex_search(all, m, std::regex(R"(First screen: \w+ \((\d+) ms after start\))")))
        t.firstScreenMs = std::stod(m[1]);
    if (std::regex_search(all, m, std::regex(R"(Loading done at frame (\d+), (\d+) ms after start)"))) {
        t.interactiveFrame = std::stod(m[1]);
        t.interactiveMs = std::stod(m[2]);
    }
    return t;
}

void Startup(benchmark::State& state, bool returning) {
    const fs::path root = fs::temp_directory_path() / ("tt-bench-startup-" + std::to_string(::getpid()));
    const fs::path data = root / "data";
    fs::remove_all(root);
    fs::create_directories(root);
    if (returning) Launch(data);
    double first = 0, interactive = 0, frame = 0;
    int runs = 0;
    for (auto _ : state) {
        if (!returning) fs::remove_all(data);
        const Timings t = Launch(data);
        if (t.interactiveMs < 0) {
            state.SkipWithError(
                "the program did not report its start-up (is build/bin/trinket-trove built?)");
            break;
        }
        state.SetIterationTime(t.firstScreenMs / 1000.0);
        first += t.firstScreenMs;
        interactive += t.interactiveMs;
        frame += t.interactiveFrame;
        ++runs;
    }
    if (runs > 0) {
        state.counters["first_screen_ms"] = first / runs;
        state.counters["interactive_ms"] = interactive / runs;
        state.counters["interactive_frame"] = frame / runs;
    }
    fs::remove_all(root);
}

void BM_StartupFresh(benchmark::State& state) {
    Startup(state, false);
}
void BM_StartupReturning(benchmark::State& state) {
    Startup(state, true);
}

}  // namespace

BENCHMARK(BM_StartupFresh)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupReturning)->UseManualTime()->Iterations(5)->Unit(benchmark::kMillisecond);
