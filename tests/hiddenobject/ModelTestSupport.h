#pragma once
// One start of the game's model on the real save stack: the menu file with the clock, the
// default player with every entity, saves in a temporary folder, a settable UTC clock and an
// analytics back-end that records what it is sent. A test builds a run, plays frames, quits
// (saving as the program does) and builds the next run over the same folder.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "gamecore/model/GamePlayer.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/saves/SaveWorkerFactory.h"
#include "hiddenobject/data/MainData.h"
#include "hiddenobject/installer/PlayerDefaultGenerator.h"
#include "hiddenobject/installer/SaveInitor.h"
#include "tests/gamecore/KernelTestSupport.h"

namespace tt::test {

struct SentEvent {
    std::string name;
    AnalyticParams params;

    std::string Param(const std::string& key) const {
        for (const auto& [k, v] : params) {
            if (k == key) return v;
        }
        return "<none>";
    }
};

class RecordingAnalytics final : public IAnalytic {
public:
    void Init() override {}
    void SendEvent(const std::string& eventName) override { events.push_back({eventName, {}}); }
    void SetUserProperty(const std::string&, const std::string&) override {}
    void SendEvent(const std::string& eventName, const AnalyticParams& paramEvent) override {
        events.push_back({eventName, paramEvent});
    }
    void ForceSend() override { ++forced; }

    std::vector<SentEvent> Named(const std::string& name) const {
        std::vector<SentEvent> found;
        for (const SentEvent& e : events) {
            if (e.name == name) found.push_back(e);
        }
        return found;
    }

    std::vector<SentEvent> events;
    int forced = 0;
};

// The default player, with entities a test adds after the default ones.
class TestGenerator final : public IDefaultPlayerStateGenerator {
public:
    TestGenerator(const MainData& data, const SaveWorkerFactory& factory,
                  std::function<void(GamePlayer&)> extra)
        : base_(data, factory), extra_(std::move(extra)) {}
    void Generate(GamePlayer& player) override {
        base_.Generate(player);
        if (extra_) extra_(player);
    }

private:
    PlayerDefaultGenerator base_;
    std::function<void(GamePlayer&)> extra_;
};

class ModelRun {
public:
    ModelRun(const MainData& data, const SaveWorkerFactory& factory,
             std::function<void(GamePlayer&)> extra = {})
        : saveInitor(factory.Create(SaveInitor::MenuPrefix)), generator(data, factory, std::move(extra)) {
        saveInitor.Init();
        player = std::make_unique<GamePlayer>(generator, saveInitor.GetMainGameEntity());
        player->InitAnalytics({&analytics});
    }

    // Frames of frameMs milliseconds: the clock advances, then the model ticks with it. The first
    // tick of a run restores the player's save.
    void Frames(int count, double frameMs = 100) {
        for (int i = 0; i < count; ++i) {
            saveInitor.AddSecond(frameMs);
            saveInitor.TickFrame();
            player->TickFrame(saveInitor.GetMainGameEntity().MainTime());
        }
    }
    // Advances the game clock by `seconds` in one-second frames.
    void Seconds(int seconds) { Frames(seconds, 1000); }
    // Saves both files, as the program does when it quits.
    void Quit() {
        saveInitor.SaveMenuWorker().SaveAll();
        player->PauseState();
    }

    template <typename T>
    T& Entity() {
        return player->GetOneEntity<T>();
    }

    // The player file's groups in file order, as the next save writes them.
    std::vector<std::string> GroupNames() {
        std::vector<std::string> names;
        for (const auto& group : player->GetSaveWorker().Root()) names.push_back(group->NameGroup());
        return names;
    }

    SaveInitor saveInitor;
    TestGenerator generator;
    std::unique_ptr<GamePlayer> player;
    RecordingAnalytics analytics;
};

// A save folder of its own per test, the packaged data (editable per test) and a fake UTC clock.
class ModelTest : public ::testing::Test {
protected:
    ModelTest() {
        folder = std::filesystem::temp_directory_path() /
                 ("tt-model-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        data.Load(MainData::PackagedDataDir());
        factory = std::make_unique<SaveWorkerFactory>(GameSettings::Load().saves, folder);
    }
    ~ModelTest() override { std::filesystem::remove_all(folder); }

    std::unique_ptr<ModelRun> Start(std::function<void(GamePlayer&)> extra = {}) {
        auto run = std::make_unique<ModelRun>(data, *factory, std::move(extra));
        run->Frames(1);
        return run;
    }
    // Quits the run, moves the wall clock on by `awaySeconds` and starts the next run.
    std::unique_ptr<ModelRun> Restart(std::unique_ptr<ModelRun> run, std::int64_t awaySeconds = 0,
                                      std::function<void(GamePlayer&)> extra = {}) {
        run->Quit();
        run.reset();
        clock->now += awaySeconds * 1000;
        return Start(std::move(extra));
    }

    ClockScope clock;
    std::filesystem::path folder;
    MainData data;
    std::unique_ptr<SaveWorkerFactory> factory;
};

}  // namespace tt::test
