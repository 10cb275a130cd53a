/*
 * Runs the game's start-up object through whole sessions: binding, first tick, first screen,
 * periodic save, pause and resume, quit and a second start. Launch builds a scene with a new
 * container and binds MainInit to it, Frame moves the fixed 16 ms clock on, and Quit ends the
 * scene so that another Launch can follow over the same save folder. The engine's state is static
 * and shared by the process, so the fixture resets it before and after each test. Wall clock time
 * is separate from frame time and moves when a test changes it.
 */
#include "hiddenobject/installer/MainInit.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/flysystem/FlyCoins.h"
#include "gamecore/model/CrashReport.h"
#include "gamecore/util/vibrations/VibrationData.h"
#include "hiddenobject/data/MainData.h"
#include "tests/gamecore/KernelTestSupport.h"

namespace tt {
namespace {

// A store that never answers.
class SilentStore final : public IStore {
public:
    std::string Name() const override { return "Silent"; }
    // The callback is dropped, so neither success nor failure is reported. MainInit has to wait
    // until its time-out or until InitShop is called.
    void Initialize(IStoreCallback&) override {}
    void RetrieveProducts(const std::vector<ProductDefinition>&) override {}
    void Purchase(const ProductDefinition&, const std::string&) override {}
    void FinishTransaction(const ProductDefinition&, const std::string&) override {}
};

class MainInitTest : public ::testing::Test {
protected:
    MainInitTest() {
        // The test's name is part of the folder, so tests don't see each other's saves. Removing
        // what an earlier run left makes the first launch a first start.
        folder = std::filesystem::temp_directory_path() /
                 ("tt-maininit-" + std::to_string(::getpid()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(folder);
        ResetEngine();
        data.Load(MainData::PackagedDataDir());
    }
    ~MainInitTest() override {
        ResetEngine();
        std::filesystem::remove_all(folder);
    }
    static void ResetEngine() {
        SceneManager::Reset();
        Application::Reset();
        MainThreadDispatcher::Clear();
        Time::Reset();
        // Set after Time::Reset, so that the reset can't undo it.
        Time::SetFixedStep(16);
    }
    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) World::RunFrame(0);
    }

    // A game scene with MainInit bound, like the program makes it.
    MainInit& Launch(bool waitForStore = false, std::chrono::milliseconds storeWait = std::chrono::hours(1)) {
        // Replaces the container of an earlier launch, so that run's scene must have been ended
        // with Quit before.
        container = std::make_unique<Container>();
        MainInit& init = GameObject::Create("MainInit")->AddComponent<MainInit>();
        MainInit::Setup setup;
        setup.data = &data;
        setup.saves = GameSettings::Load().saves;
        setup.dataFolder = folder;
        // Without this branch the setup keeps its default store settings. The default wait of an
        // hour is far beyond what a test plays, so a held first screen can't be let through by the
        // time-out.
        if (waitForStore) {
            ShopUtil::StoreModules modules;
            modules.googlePlay = [] { return std::make_unique<SilentStore>(); };
            setup.storeModules = modules;
            setup.storeWait = storeWait;
        }
        setup.showFirstScreen = [this](GamePlayer&) { ++firstScreens; };
        init.InstallBindings(*container, std::move(setup));
        return init;
    }
    // Ends the scene as the program does at exit.
    void Quit() {
        // The order matters: the quit notice has to reach MainInit while its scene still exists,
        // since that is when it saves. The last reset clears the application state for a second
        // launch.
        Application::NotifyQuit();
        SceneManager::UnloadAllNow();
        Application::Reset();
    }

    // Settable wall clock in milliseconds, so adding 20000 to now means 20 s.
    test::ClockScope clock;
    MainData data;
    std::filesystem::path folder;
    std::unique_ptr<Container> container;
    int firstScreens = 0;
};

TEST_F(MainInitTest, FirstTickOneFrameAfterTheBindingAndTheFirstScreenTheFrameAfter) {
    MainInit& init = Launch();
    EXPECT_EQ(&container->Resolve<GamePlayer>(), init.Player());
    // The player exists right after the binding, but entering the game is not counted until the
    // first tick.
    EXPECT_EQ(init.Player()->CountEnterGame(), 0);
    Frame();
    EXPECT_EQ(init.Player()->CountEnterGame(), 1);
    EXPECT_EQ(firstScreens, 0);
    Frame();
    EXPECT_EQ(firstScreens, 1);
    Frame(5);
    EXPECT_EQ(firstScreens, 1);
    // Seven frames, 16 ms each.
    EXPECT_EQ(init.GetSaveInitor().GetMainGameEntity().MainTime(), 7u * 16);
}

TEST_F(MainInitTest, FirstScreenWaitsForTheStore) {
    MainInit& init = Launch(true);
    // Without a store the first screen comes in the second frame, so ten frames are enough to show
    // that it is being held.
    Frame(10);
    EXPECT_EQ(firstScreens, 0);
    EXPECT_GT(init.GetSaveInitor().GetMainGameEntity().MainTime(), 0u);  // the game ticks meanwhile
    init.InitShop();
    Frame();
    EXPECT_EQ(firstScreens, 1);
}

TEST_F(MainInitTest, AStoreThatNeverAnswersHoldsTheFirstScreenOnlyUntilItsTimeOut) {
    // With a wait of zero the time is up at once, and the first screen comes in the second frame,
    // as it does without a store.
    Launch(true, std::chrono::milliseconds(0));
    Frame(2);
    EXPECT_EQ(firstScreens, 1);
}

TEST_F(MainInitTest, PeriodicSaveWritesBothFilesAndASecondRunRestoresThem) {
    MainInit& first = Launch();
    Frame(700);  // past 10 s of clock
    // Saves are written in the background, so the files can be looked for only after the writes
    // have finished. Both checks come before Quit, which would write the files too.
    ASSERT_TRUE(first.Player()->GetSaveWorker().WaitForWrites());
    ASSERT_TRUE(first.GetSaveInitor().SaveMenuWorker().WaitForWrites());
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_mn.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_pl.bin"));
    // A copy, because Quit destroys the scene and with it the object behind first.
    const std::string name = first.Player()->NamePlayer();
    Quit();
    const std::uint64_t clockAtQuit = 700u * 16;

    MainInit& second = Launch();
    // 700 * 16 is 11200 ms. The clock is already back before the second run's first frame, while
    // the entry count below needs a tick.
    EXPECT_EQ(second.GetSaveInitor().GetMainGameEntity().MainTime(), clockAtQuit);
    Frame(2);
    EXPECT_EQ(second.Player()->CountEnterGame(), 2);
    EXPECT_EQ(second.Player()->NamePlayer(), name);
    EXPECT_FALSE(second.Player()->IsRunAsFirst());
}

TEST_F(MainInitTest, ResumeBeforeTheFirstTickIsIgnored) {
    test::LogCatcher logs;
    MainInit& init = Launch();
    // No frame has run yet, so there is nothing to resume: the call must neither log nor write a
    // file.
    init.OnApplicationPause(false);
    EXPECT_FALSE(logs.Contains(log::Level::Info, "pauseStatus"));
    EXPECT_FALSE(std::filesystem::exists(folder / "sav_mn.bin"));
}

TEST_F(MainInitTest, BackgroundSavesAndResumeCreditsThePausedTime) {
    test::LogCatcher logs;
    MainInit& init = Launch();
    // Gets past the first tick, before which a resume would be ignored.
    Frame(3);
    MainGameEntity& gameClock = init.GetSaveInitor().GetMainGameEntity();
    Application::NotifyPause(true);
    EXPECT_TRUE(logs.Contains(log::Level::Info, "pauseStatus = True"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_mn.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_pl.bin"));
    const std::uint64_t atPause = gameClock.MainTime();

    // No frame runs between pause and resume, so the whole gain of 20000 on the game clock comes
    // from the resume.
    clock->now += 20000;
    Application::NotifyPause(false);
    EXPECT_TRUE(logs.Contains(log::Level::Info, "pauseStatus = False"));
    EXPECT_EQ(gameClock.MainTime(), atPause + 20000);
    for (IPausable* pausable : init.Player()->Pausables()) {
        if (auto* processor = dynamic_cast<TickTimeProcessor*>(pausable)) {
            EXPECT_EQ(processor->PassedRestoreTime(), 20000);
        }
    }

    // A second resume (the time service reconnecting) counts from the same save, not on top.
    clock->now += 5000;
    // The wall clock is now 25000 past the save. Adding that on top of the first credit would give
    // 45000.
    init.RestoreConnectionTime();
    EXPECT_EQ(gameClock.MainTime(), atPause + 25000);
}

TEST_F(MainInitTest, QuitSavesBothFiles) {
    Launch();
    Frame(3);
    Quit();
    // Nothing waits for the writes here: both files must be on disk by the time Quit returns.
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_mn.bin"));
    EXPECT_TRUE(std::filesystem::exists(folder / "sav_pl.bin"));
}

TEST_F(MainInitTest, SpedUpGameIsReportedAndSlowedBack) {
    test::LogCatcher logs;
    std::vector<std::string> reports;
    // The handler holds references to this test's locals, which is why it is cleared at the end.
    CrashReport::SetHandler([&](CrashReport::Kind kind, std::string_view message) {
        if (kind == CrashReport::Kind::Exception) reports.emplace_back(message);
    });
    Launch();
    Frame();
    Time::SetTimeScale(4);
    // One frame is enough for the speed to be noticed, reported and set back.
    Frame();
    EXPECT_EQ(Time::TimeScale(), 1.0f);
    EXPECT_TRUE(logs.Contains(log::Level::Error, "Game speed changed to 4"));
    EXPECT_EQ(reports, (std::vector<std::string>{"Game speed changed to 4; set back to 1"}));
    Time::SetTimeScale(0.5f);  // slowing down is the game's own business
    Frame();
    EXPECT_EQ(Time::TimeScale(), 0.5f);
    EXPECT_EQ(reports.size(), 1u);
    CrashReport::SetHandler({});
}

// The device's pulses, as a phone's vibrator would get them.
class PulseRecorder final : public IVibrationProvider {
public:
    // Keeps a reference, because the recorder itself is handed over to VibrationData. The list
    // must outlive it.
    explicit PulseRecorder(std::vector<std::int64_t>& pulses) : pulses_(pulses) {}
    void Vibrate(VibrationType) override {}
    void VibrateMls(std::int64_t milliseconds) override { pulses_.push_back(milliseconds); }
    bool HasVibrator() override { return true; }

private:
    std::vector<std::int64_t>& pulses_;
};

// Once the game runs, the coins of a reward flight landing from the third on give the device's
// short feedback, one 32 ms pulse each.
TEST_F(MainInitTest, RewardFlightsVibrateFromTheThirdArrivalOn) {
    Launch();
    Frame(3);
    std::vector<std::int64_t> pulses;
    VibrationData::Init(std::make_unique<PulseRecorder>(pulses));
    auto flights = std::make_shared<FlyData>();
    FlyParam flight;
    flight.name = "four";
    // Four coins give pulses for the third and the fourth, hence two entries at the end.
    flight.countFly = 4;
    flight.duration = 0.2f;
    flights->flyings.push_back(flight);
    FlyCoins::SetData(flights);
    GameObject* screen = GameObject::Create("Screen");
    screen->UseTransform<RectTransform>();
    RectTransform& icon = GameObject::Create("Coin", screen)->UseTransform<RectTransform>();
    RectTransform& counter = GameObject::Create("Counter", screen)->UseTransform<RectTransform>();
    counter.SetWorldPosition({200, 300});
    int landed = 0;
    const bool flies = FlyCoins::Fly(icon, counter, "four", [&](CompleteCallbackType type, int) {
        if (type == CompleteCallbackType::Each) ++landed;
    });
    // 30 frames are 480 ms, enough for the 0.2 s flights to land.
    Frame(30);
    FlyCoins::SetData(nullptr);
    // Drops the recorder before the local list it writes to goes out of scope.
    VibrationData::Init(nullptr);
    EXPECT_TRUE(flies);
    EXPECT_EQ(landed, 4);
    EXPECT_EQ(pulses, (std::vector<std::int64_t>{32, 32}));
}

}  // namespace
}  // namespace tt
