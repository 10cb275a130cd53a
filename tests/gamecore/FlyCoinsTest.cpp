/*
 * Flies coin icons from one place on the screen to another and watches the callbacks, the currency
 * counter, the vibration and the objects left in the scene. A flight's settings are found by name
 * in the FlyData given to FlyCoins, and Fly starts it; after that it moves on only as Frame is
 * called. The counter is driven through the currency controller, which runs from the balance
 * before the last add to the current one. FlyCoins and TweenManager hold state shared by the whole
 * program, so each test sets it up and clears it again.
 */
#include "gamecore/flysystem/FlyCoins.h"

#include <fmt/format.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectRef.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/data/DataError.h"
#include "gamecore/model/currency/CurrencyController.h"
#include "gamecore/model/currency/CurrencyTypeReserved.h"
#include "tests/engine/EngineFixture.h"

namespace tt {
namespace {

namespace fs = std::filesystem;
constexpr EnumID Gold = CurrencyTypeReserved::GoldReserved;

class FlyCoinsTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        // Tweens left by an earlier test would go on running in the shared manager and disturb
        // this one.
        TweenManager::Instance().KillAll();
        // The order of the two adds matters: the flight shows the last one, so the counter runs
        // from 1000 to 1500.
        controller.Add(1000, Gold);
        controller.Add(500, Gold);  // the reward the flight shows
        GameObject* screen = GameObject::Create("Screen");
        screen->UseTransform<RectTransform>();
        icon = MakeRect("Coin", screen, {0, 0});
        icon->GetGameObject().AddComponent<Image>();
        target = MakeRect("Counter", screen, {300, 400});
        connections.Add(controller.onUpdateProgressView2.Subscribe(
            [this](EnumID, mpz_class value) { counter.push_back(value); }));
        FlyCoins::SetVibrate([this] { ++vibrations; });
    }
    // The subscriptions and the vibration hook capture this fixture, so they are dropped before it
    // goes away. The hook and the flight data are static and would otherwise reach into the next
    // test.
    void TearDown() override {
        connections.Release();
        FlyCoins::SetVibrate(nullptr);
        FlyCoins::SetData(nullptr);
        TweenManager::Instance().KillAll();
        EngineFixture::TearDown();
    }

    static RectTransform* MakeRect(const std::string& name, GameObject* parent, Vec2 at) {
        RectTransform& rect = GameObject::Create(name, parent)->UseTransform<RectTransform>();
        rect.SetSizeDelta({40, 40});
        rect.SetWorldPosition(at);
        return &rect;
    }

    // Each icon flies for 0.5 s and starts 0.1 s after the one before, so icon k, counted from
    // zero, arrives after 0.5 + 0.1 * k seconds.
    static FlyParam Flight(int count) {
        FlyParam p;
        p.name = "test";
        p.countFly = count;
        p.duration = 0.5f;
        p.betweenFly = 0.1f;
        p.currencyType = Gold;
        p.toScale = {1.2f, 1.2f, 1};
        p.changeScale = {0.5f, 0.5f, 1};
        return p;
    }
    // Replaces the shared flight data with this single record, so no other flight name can be
    // found afterwards.
    static void Use(FlyParam p) {
        auto data = std::make_shared<FlyData>();
        data->flyings.push_back(std::move(p));
        FlyCoins::SetData(data);
    }

    CurrencyController controller{
        std::vector<EnumID>(std::begin(CurrencyTypeReserved::All), std::end(CurrencyTypeReserved::All))};
    ConnectionSet connections;
    RectTransform* icon = nullptr;
    RectTransform* target = nullptr;
    std::vector<mpz_class> counter;
    int vibrations = 0;
};

TEST_F(FlyCoinsTest, FiveIconsArriveInTurnWhileTheCounterClimbsAndTheLaterOnesVibrate) {
    Use(Flight(5));
    std::vector<std::pair<CompleteCallbackType, int>> calls;
    std::vector<int> vibrationsAtArrival;
    std::vector<float> arrivalTimes;
    ASSERT_TRUE(FlyCoins::Fly(*icon, *target, "test", [&](CompleteCallbackType type, int index) {
        calls.emplace_back(type, index);
        if (type == CompleteCallbackType::Each)
            arrivalTimes.push_back(static_cast<float>(Time::TimeSinceStart()));
    }));
    // Fly reports progress zero before it returns: no frame has run yet.
    EXPECT_EQ(counter, std::vector<mpz_class>{1000});  // the counter starts from the balance before
    // Seven calls are expected, namely First, five times Each, and Full. The limit of 70 frames
    // ends the loop if one never comes.
    for (int i = 0; i < 70 && calls.size() < 7; ++i) Frame();
    using T = CompleteCallbackType;
    // The index means different things: Each counts the arrivals from 1, while Full gives the last
    // icon counted from 0, here 4.
    EXPECT_EQ(calls, (std::vector<std::pair<T, int>>{{T::First, 0},
                                                     {T::Each, 1},
                                                     {T::Each, 2},
                                                     {T::Each, 3},
                                                     {T::Each, 4},
                                                     {T::Each, 5},
                                                     {T::Full, 4}}));
    // Counter: start, arrivals 1..5 (k / count), then the whole amount.
    EXPECT_EQ(counter, (std::vector<mpz_class>{1000, 1000, 1100, 1200, 1300, 1400, 1500}));
    EXPECT_EQ(vibrations, 3);  // the first two arrivals never vibrate
    ASSERT_EQ(arrivalTimes.size(), 5u);
    // The last icon flies 0.5 + 4 * 0.1 s.
    EXPECT_NEAR(arrivalTimes.back() - arrivalTimes.front(), 0.4f, 0.05f);
    // Every copy is gone, the caller's icon stays, the target's pulse has ended at its own size.
    Frame(10);
    // The two children left are the caller's icon and the counter.
    EXPECT_EQ(icon->GetGameObject().Parent()->ChildCount(), 2u);
    EXPECT_FLOAT_EQ(target->LocalScale().x, 1.0f);
}

TEST_F(FlyCoinsTest, WithoutVariantsTheCallersOwnIconFliesAndIsDestroyedOnArrival) {
    FlyParam p = Flight(1);
    // Without variants no copy is made, so the icon passed in is itself moved and destroyed; the
    // caller must not use it after the flight.
    p.isCreateVariant = false;
    p.currencyType = {};
    Use(p);
    // The reference turns false once its object is destroyed, whereas the plain icon pointer would
    // dangle and could not be tested.
    const ObjectRef own(&icon->GetGameObject());
    int full = 0;
    ASSERT_TRUE(FlyCoins::Fly(*icon, *target, "test", [&](CompleteCallbackType type, int) {
        if (type == CompleteCallbackType::Full) ++full;
    }));
    Frame(8);
    ASSERT_TRUE(own);
    EXPECT_NE(icon->WorldPosition().x, 0.0f);  // on its way
    Frame(40);
    EXPECT_EQ(full, 1);
    EXPECT_FALSE(own);
    EXPECT_EQ(counter, std::vector<mpz_class>{});  // no currency: the counter is left alone
}

TEST_F(FlyCoinsTest, AFlightWhoseTargetWentStillEndsAndAnUnknownNameStartsNothing) {
    Use(Flight(3));
    int full = 0;
    ASSERT_TRUE(FlyCoins::Fly(*icon, *target, "test", [&](CompleteCallbackType type, int) {
        if (type == CompleteCallbackType::Full) ++full;
    }));
    // The target disappears while the icons are in the air. Full must still come exactly once, as
    // a caller may be waiting for it.
    GameObject::Destroy(&target->GetGameObject());
    Frame(60);
    EXPECT_EQ(full, 1);

    ErrorCapture errors;
    // An unknown name returns false, logs one error and never calls the callback, so the count
    // stays at 1.
    EXPECT_FALSE(FlyCoins::Fly(*icon, *icon, "start_coin", [&](CompleteCallbackType, int) { ++full; }));
    Frame(60);
    EXPECT_EQ(full, 1);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Not find fly with name \"start_coin\""), std::string::npos);
}

// In an interface the copies draw above everything of it, also the rows that come after the icon's
// (a shop's later tiles, the panel holding the counter).
TEST_F(FlyCoinsTest, InAnInterfaceTheCopiesDrawAboveTheRowsAfterTheIcon) {
    Use(Flight(2));
    GameObject* ui = GameObject::Create("UI");
    Canvas& canvas = ui->AddComponent<Canvas>();
    RectTransform* row = MakeRect("Row", ui, {100, 100});
    // The icon lies inside the first row. In plain tree order a copy placed beside it would be
    // covered by NextRow, which comes later.
    RectTransform* coin = MakeRect("Coin", &row->GetGameObject(), {100, 100});
    coin->GetGameObject().AddComponent<Image>();
    MakeRect("NextRow", ui, {100, 200})->GetGameObject().AddComponent<Image>();
    ASSERT_TRUE(FlyCoins::Fly(*coin, *target, "test"));
    Frame(2);
    // Starting at -1 makes the checks below fail when either object is not found among the canvas
    // items.
    int nextRow = -1, highestCopy = -1;
    for (const CanvasItem& item : canvas.Items()) {
        const std::string& name = item.graphic->GetGameObject().Name();
        if (name == "NextRow") nextRow = item.sortingOrder;
        if (name == "Coin (fly)") highestCopy = std::max(highestCopy, item.sortingOrder);
    }
    EXPECT_EQ(nextRow, 0);
    EXPECT_GT(highestCopy, nextRow);
}

TEST_F(FlyCoinsTest, ThePackagedFlightsLoadAndBadRecordsAreRefusedWithTheirPlace) {
    const FlyData packaged = FlyData::Load(FlyData::PackagedFile());
    // The flights that must exist in the packaged file under exactly these names, since the lookup
    // goes by name.
    for (const char* name : {"start_coins", "infinity_heart", "gold_shop", "complete_star"}) {
        const FlyParam* p = packaged.FindParamByName(name);
        ASSERT_NE(p, nullptr) << name;
        EXPECT_GE(p->countFly, 1) << name;
    }
    struct Case {
        const char* json;
        const char* message;
    };
    // Each record breaks one rule, and the message must give its place, counted from zero. In the
    // third case the second record repeats a name, so the error points to flyings[1].name and not
    // to the first use.
    const Case cases[] = {
        {R"({"flyings": [{"name": "a", "countFly": 0}]})", "flyings[0].countFly"},
        {R"({"flyings": [{"name": "a", "countFly": 2, "easyFly": "Wobbly"}]})", "unknown easing \"Wobbly\""},
        {R"({"flyings": [{"name": "a", "countFly": 1}, {"name": "a", "countFly": 1}]})", "flyings[1].name"},
        {R"({"flyings": [{"countFly": 1}]})", "flyings[0].name"},
        {R"({"flyings": [{"name": "a", "countFly": 1, "sped": 2}]})", "unknown field"},
    };
    const fs::path file = fs::temp_directory_path() / fmt::format("fly_data_test_{}.json", ::getpid());
    for (const Case& c : cases) {
        // The stream overwrites the former case and closes at the end of the statement, so Load
        // reads the complete text.
        std::ofstream(file) << c.json;
        try {
            FlyData::Load(file);
            ADD_FAILURE() << c.json;
        } catch (const DataError& e) {
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        }
    }
    fs::remove(file);
}

}  // namespace
}  // namespace tt
