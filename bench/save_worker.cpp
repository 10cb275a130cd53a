// One full save and one full restore of a player-sized save file on the real stack: JSON groups,
// zip, Blowfish-CBC + Base64, and the device file written atomically with its backup.
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/protect/ProtectBigIntegerVar.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorkerFactory.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt {
namespace {

// An entity with a few records, balances and two running timed actions, like the game's.
class BenchEntity final : public GameEntity, public ITick {
public:
    explicit BenchEntity(std::int32_t entityId) { id = entityId; }
    // processor_ is null until this has run, so it must come before the first TickFrame. The
    // entity keeps only the address of the processor and does not delete it.
    void SetPlayer(GamePlayer& owner) override {
        GameEntity::SetPlayer(owner);
        processor_ = &CreateTickTimeProcessor(false);
        // Actions 0 to 2 are registered before any is started. Only 0 and 1 are then run, so 2
        // stays idle.
        for (std::uint8_t action = 0; action < 3; ++action) processor_->RegisterRunAction(action, {});
        processor_->RunAfterTime(1800, 0, true);
        processor_->RunAfterTime(90, 1);
    }
    void TickFrame(std::uint64_t passedTime) override { processor_->TickFrame(passedTime); }
    void ProcessSave(SaveItemsGroup& group) override {
        GameEntity::ProcessSave(group);
        // Twelve values that differ by key and entity: k2 of entity 1003 is 2 * 1000 + 1003 =
        // 3003.
        for (int i = 0; i < 12; ++i) group.GetItem(fmt::format("k{}", i), true)->SetValue(i * 1000 + id);
        group.GetItem("balance", true)->SetValue(balance_);
    }
    void ProcessRestore(SaveItemsGroup& group) override {
        GameEntity::ProcessRestore(group);
        // Reads the keys ProcessSave wrote, so the two loops must agree. The numbers are dropped,
        // as only the cost of finding and converting them matters; the balance alone is kept.
        for (int i = 0; i < 12; ++i) group.GetItem(fmt::format("k{}", i), true)->GetInt();
        balance_ = group.GetItem("balance", true)->GetProtectBigInteger();
    }

private:
    TickTimeProcessor* processor_ = nullptr;
    // Thirty digits do not fit in 64 bits, so saving and restoring handle a truly big integer.
    ProtectBigIntegerVar balance_{mpz_class("123456789012345678901234567890")};
};

struct Generator final : IDefaultPlayerStateGenerator {
    explicit Generator(const SaveWorkerFactory& f) : factory(f) {}
    // Held by reference, so the factory must outlive the generator. Fixture ensures this by
    // declaring factory first, as members are destroyed in reverse order.
    const SaveWorkerFactory& factory;
    void Generate(GamePlayer& player) override {
        // The save worker is set up before the entities, which get ids 1000 to 1009. The name "pl"
        // reappears in sav_pl.bin, which BM_PlayerSave measures.
        player.InitSaveWorker(factory.Create("pl"));
        for (int i = 0; i < 10; ++i) player.AddEntity(std::make_unique<BenchEntity>(1000 + i));
    }
};

struct Fixture {
    Fixture() {
        log::SetConsole(false);
        TimeUtil::TryInitLocaleWorker();
        folder = std::filesystem::temp_directory_path() / ("tt-bench-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        factory = std::make_unique<SaveWorkerFactory>(GameSettings::Load().saves, folder);
        clock = std::make_unique<MainGameEntity>();
        generator = std::make_unique<Generator>(*factory);
        player = std::make_unique<GamePlayer>(*generator, *clock);
        player->TickFrame(1000);
        // Writes the file once during set-up, so BM_PlayerRestore has something to read.
        player->GetSaveWorker().SaveAll();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }
    std::filesystem::path folder;
    std::unique_ptr<SaveWorkerFactory> factory;
    std::unique_ptr<MainGameEntity> clock;
    std::unique_ptr<Generator> generator;
    std::unique_ptr<GamePlayer> player;
};

void BM_PlayerSave(benchmark::State& state) {
    // A new Fixture for each call of the benchmark function, built before the timed loop starts.
    Fixture f;
    for (auto _ : state) benchmark::DoNotOptimize(f.player->GetSaveWorker().SaveAll());
    // Must be read while f is alive, since its destructor removes the folder.
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(f.folder / "sav_pl.bin"));
}
BENCHMARK(BM_PlayerSave)->Unit(benchmark::kMicrosecond);

void BM_PlayerRestore(benchmark::State& state) {
    Fixture f;
    for (auto _ : state) f.player->GetSaveWorker().TryRestoreSaves(false);
}
BENCHMARK(BM_PlayerRestore)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace tt
