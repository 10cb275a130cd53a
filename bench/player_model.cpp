// The default player's own costs: one frame tick of every entity while a level runs (the level
// timer, the heart restore, the league period and the ads wait all counting), a full save of the
// player file with a generated league table, generating a league table, and restoring the stars of
// many levels played.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "engine/core/Log.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/saves/SaveWorkerFactory.h"
#include "gamecore/settings/GameSettings.h"
#include "gamecore/timings/TimeUtil.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/installer/PlayerDefaultGenerator.h"
#include "hiddenobject/model/HiddenGameEntity.h"

namespace tt {
namespace {

struct Fixture {
    Fixture() {
        log::SetConsole(false);
        TimeUtil::TryInitLocaleWorker();
        folder = std::filesystem::temp_directory_path() / ("tt-bench-model-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        data.Load(MainData::PackagedDataDir());
        factory = std::make_unique<SaveWorkerFactory>(GameSettings::Load().saves, folder);
        generator = std::make_unique<PlayerDefaultGenerator>(data, *factory);
        clock = std::make_unique<MainGameEntity>();
        player = std::make_unique<GamePlayer>(*generator, *clock);
        player->TickFrame(0);
        auto& flow = player->GetOneEntity<HiddenGameEntity>();
        flow.RemoveHeart();
        flow.RunCurrentLevel();
        player->GetOneEntity<LeaderBoardEntity>().TryStartLeagueFirst();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    MainData data;
    std::unique_ptr<SaveWorkerFactory> factory;
    std::unique_ptr<PlayerDefaultGenerator> generator;
    std::unique_ptr<MainGameEntity> clock;
    std::unique_ptr<GamePlayer> player;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_PlayerFrameTick(benchmark::State& state) {
    Fixture& f = Shared();
    // 1 ms steps inside one 10 s save period: the periodic save is not part of the frame cost.
    std::uint64_t clock = 1;
    for (auto _ : state) {
        f.player->TickFrame(clock);
        clock = clock % 9000 + 1;
    }
}
BENCHMARK(BM_PlayerFrameTick)->Unit(benchmark::kMicrosecond);

void BM_SaveDefaultPlayer(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.player->GetSaveWorker().SaveAll());
    state.counters["json_bytes"] = static_cast<double>(f.player->GetSaveWorker().BuildJson().size());
}
BENCHMARK(BM_SaveDefaultPlayer)->Unit(benchmark::kMillisecond);

void BM_GenerateLeaderboard(benchmark::State& state) {
    auto& league = Shared().player->GetOneEntity<LeaderBoardEntity>();
    for (auto _ : state) league.GenerateLeaderboard();
    state.counters["rows"] = static_cast<double>(league.LeaderboardData().size());
}
BENCHMARK(BM_GenerateLeaderboard)->Unit(benchmark::kMicrosecond);

// The currency group of a player who has played `levels` levels (one stars record each), read back.
void BM_RestoreLevelStars(benchmark::State& state) {
    const std::vector<EnumID> kinds(std::begin(CurrencyTypeReserved::All),
                                    std::end(CurrencyTypeReserved::All));
    CurrencyController saved(kinds);
    const auto levels = static_cast<std::int32_t>(state.range(0));
    for (std::int32_t level = 1; level <= levels; ++level)
        saved.Add(level % 4, CurrencyTypeReserved::StarTempReserved, level);
    for (auto _ : state) {
        state.PauseTiming();
        SaveItemsGroup group(saved);
        saved.ProcessSave(group);
        CurrencyController restored(kinds);
        state.ResumeTiming();
        restored.ProcessRestore(group);
    }
}
BENCHMARK(BM_RestoreLevelStars)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
