// One full save and one restore of a player the size of a real one: the player, its processor,
// the currencies and the shipped set of entities (settings, eight tutorials, boosters, the level
// flow with a few hundred levels of stars, ads, a league table of thirty rivals), each entity
// with its processor and running timed actions. The file goes through every real stage: JSON,
// zip, Blowfish-CBC, Base64 and the atomic device file write (temporary file, fsync, rename).
// SavePlayer waits for the disk (as a pause or quit does, and as every save did before the writer
// thread); PeriodicSaveMainThread is what a periodic save costs the main thread now: the bytes are
// built and queued, the writer's thread does the rest (drained outside the timing).
#include <benchmark/benchmark.h>
#include <fmt/format.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "gamecore/model/GameEntity.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/model/TickTimeProcessor.h"
#include "gamecore/model/impl/IDefaultPlayerStateGenerator.h"
#include "gamecore/protect/ProtectBigIntegerVar.h"
#include "gamecore/saves/SaveItemLists.h"
#include "gamecore/saves/SaveItemsGroup.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/saves/SaveWorkerFactory.h"
#include "gamecore/settings/GameSettings.h"
#include "gamecore/timings/TimeUtil.h"

namespace tt {
namespace {

struct Record final : IGameEntityData {
    Record(std::int32_t i, std::string n) : id(i), name(std::move(n)) {}
    std::int32_t id;
    std::string name;
    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return name; }
};

// An entity with `records` plain records, one list record and `actions` running timed actions.
class SizedEntity final : public GameEntity {
public:
    SizedEntity(int records, nlohmann::json list, int actions)
        : records_(records), list_(std::move(list)), actions_(actions) {}

    void SetPlayer(GamePlayer& owner) override {
        GameEntity::SetPlayer(owner);
        if (actions_ == 0) return;
        TickTimeProcessor& processor = CreateTickTimeProcessor(false);
        for (int a = 0; a < actions_; ++a) {
            processor.RegisterRunAction(static_cast<std::uint8_t>(a),
                                        [](bool, int, bool, const ActionData&) {});
            processor.RunAfterTime(600.0f * static_cast<float>(a + 1), static_cast<std::uint8_t>(a),
                                   a % 2 == 0);
        }
    }
    void ProcessSave(SaveItemsGroup& group) override {
        GameEntity::ProcessSave(group);
        for (int r = 0; r < records_; ++r) {
            const std::string key = fmt::format("r{}", r);
            switch (r % 4) {
                case 0:
                    group.GetItem(key, true)->SetValue(r * 37);
                    break;
                case 1:
                    group.GetItem(key, true)->SetValue(static_cast<std::int64_t>(1709812800000) + r);
                    break;
                case 2:
                    group.GetItem(key, true)->SetValue(0.25f * static_cast<float>(r));
                    break;
                default:
                    group.GetItem(key, true)->SetValue(r % 8 == 3);
                    break;
            }
        }
        if (!list_.empty()) group.GetItem("list", true)->SetListJson(list_);
    }
    void ProcessRestore(SaveItemsGroup& group) override {
        GameEntity::ProcessRestore(group);
        for (int r = 0; r < records_; ++r) sum_ += group.GetItem(fmt::format("r{}", r), true)->GetLong();
        if (!list_.empty())
            list_ = group.GetItem("list", true)->GetList<nlohmann::json>([](const SaveJson& j) { return j; });
    }

private:
    int records_;
    nlohmann::json list_;
    int actions_;
    std::int64_t sum_ = 0;
};

// The four currency balances as protected big numbers.
class Currencies final : public ISaveable {
public:
    void ProcessSave(SaveItemsGroup& group) override {
        for (int kind : {1000, 1001, 1003, 1004})
            group.GetItem(std::to_string(kind), true)->SetValue(ProtectBigIntegerVar(12345L * kind));
    }
    void ProcessRestore(SaveItemsGroup& group) override {
        for (int kind : {1000, 1001, 1003, 1004})
            total_ += group.GetItem(std::to_string(kind), true)->GetProtectBigInteger().Value();
    }
    std::string NameSaveGroup() const override { return "currency"; }
    void FirstInitSave() override {}

private:
    mpz_class total_;
};

nlohmann::json Numbers(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i) list.push_back(i % 3 + 1);
    return list;
}

nlohmann::json Rivals(int count) {
    nlohmann::json list = nlohmann::json::array();
    for (int i = 0; i < count; ++i)
        list.push_back({{"name", fmt::format("Rival{}", 10000 + i * 7)},
                        {"score", 40 * i},
                        {"icon", i % 12},
                        {"isBot", true}});
    return list;
}

class Generator final : public IDefaultPlayerStateGenerator {
public:
    explicit Generator(std::filesystem::path folder) : folder_(std::move(folder)) {}
    void Generate(GamePlayer& player) override {
        player.InitSaveWorker(SaveWorkerFactory(GameSettings::Load().saves, folder_).Create("pl"));
        player.GetSaveWorker().AddSaveable(currencies_);
        auto add = [&](std::int32_t id, const char* name, int records, nlohmann::json list, int actions) {
            player.AddEntity(
                GameEntity::Create<SizedEntity>(Record(id, name), records, std::move(list), actions));
        };
        add(664321, "settings", 6, {}, 0);
        for (int t = 0; t < 8; ++t) add(700 + t, "tutorial", 3, Numbers(10), 0);
        add(800, "bonus", 8, Numbers(8), 2);
        add(900, "hidden", 15, Numbers(300), 3);
        add(1000, "ads", 6, {}, 2);
        add(1100, "leaderboard", 10, Rivals(30), 1);
    }

private:
    std::filesystem::path folder_;
    Currencies currencies_;
};

struct Fixture {
    Fixture()
        : folder(std::filesystem::temp_directory_path() / ("tt_bench_saves_" + std::to_string(::getpid()))) {
        log::SetConsole(false);
        TimeUtil::TryInitLocaleWorker();
        std::filesystem::remove_all(folder);
        generator = std::make_unique<Generator>(folder);
        clock = std::make_unique<MainGameEntity>();
        player = std::make_unique<GamePlayer>(*generator, *clock);
        player->TickFrame(0);  // the first tick creates the groups (and finds no file)
        player->GetSaveWorker().SaveAll();
    }
    ~Fixture() { std::filesystem::remove_all(folder); }

    std::filesystem::path folder;
    std::unique_ptr<Generator> generator;
    std::unique_ptr<MainGameEntity> clock;
    std::unique_ptr<GamePlayer> player;
};

Fixture& Shared() {
    static Fixture fixture;
    return fixture;
}

void BM_SavePlayer(benchmark::State& state) {
    Fixture& f = Shared();
    for (auto _ : state) benchmark::DoNotOptimize(f.player->GetSaveWorker().SaveAll());
    state.counters["groups"] = static_cast<double>(f.player->GetSaveWorker().Root().size());
    state.counters["json_bytes"] = static_cast<double>(f.player->GetSaveWorker().BuildJson().size());
    state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(f.folder / "sav_pl.bin"));
}
BENCHMARK(BM_SavePlayer)->Unit(benchmark::kMillisecond);

void BM_PeriodicSaveMainThread(benchmark::State& state) {
    Fixture& f = Shared();
    SaveWorker& worker = f.player->GetSaveWorker();
    for (auto _ : state) {
        benchmark::DoNotOptimize(worker.QueueSave());
        state.PauseTiming();
        worker.WaitForWrites();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_PeriodicSaveMainThread)->Unit(benchmark::kMillisecond);

void BM_RestorePlayer(benchmark::State& state) {
    Fixture& f = Shared();
    std::int64_t completeReads = 0;
    ScopedConnection counting = f.player->GetSaveWorker().onAllRestore.Subscribe([&] { ++completeReads; });
    for (auto _ : state) f.player->GetSaveWorker().TryRestoreSaves(false);
    counting.Release();
    // A read that fell back or failed would time the wrong path.
    if (completeReads != state.iterations()) state.SkipWithError("the save was not read back completely");
    state.counters["groups"] = static_cast<double>(f.player->GetSaveWorker().Root().size());
}
BENCHMARK(BM_RestorePlayer)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tt
