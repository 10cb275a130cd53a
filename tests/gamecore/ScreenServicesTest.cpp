// The services around the screens: the screen classes by aspect, and the tutorial's input blocking.
#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/tutorial/TutorialController.h"
#include "gamecore/ui/ScreenScaler.h"
#include "tests/engine/EngineFixture.h"

namespace tt {
namespace {

// Pins the class borders by sampling both sides of them. The aspect is width divided by height, so
// a smaller number is a taller screen: the long class starts between 0.485 and 0.46, the tablet
// class between 0.565 and 0.6, and the small tablet class covers 0.6 but not 0.75.
TEST(ScreenScalerClasses, AspectSetsTheTabletAndLongClasses) {
    struct Case {
        float aspect;
        bool ipad, smallIpad, isLong;
    };
    const Case cases[] = {
        {0.75f, true, false, false}, {0.6f, true, true, false},     {0.5625f, false, false, false},
        {0.46f, false, false, true}, {0.485f, false, false, false}, {0.565f, false, false, false},
    };
    for (const Case& c : cases) {
        const ScreenScaler::Classes classes = ScreenScaler::Classify(c.aspect);
        EXPECT_EQ(classes.isIpad, c.ipad) << c.aspect;
        EXPECT_EQ(classes.isSmallIpad, c.smallIpad) << c.aspect;
        EXPECT_EQ(classes.isLong, c.isLong) << c.aspect;
    }
}

class ScreenServicesTest : public EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        // The screen size is static state of Canvas, so a tablet size left here would leak into
        // the next test.
        Canvas::SetScreen({720, 1280});
    }
};

TEST_F(ScreenServicesTest, ScaleFactorComparesTheCanvasWithTheDesignAndASecondScalerGoes) {
    Canvas::SetScreen({1536, 2048});  // a tablet, 0.75
    GameObject* object = GameObject::Create("Canvas");
    // The object stays inactive while it is put together, so the scaler has its canvas before it
    // starts working.
    object->SetActive(false);
    object->UseTransform<RectTransform>();
    Canvas& canvas = object->AddComponent<Canvas>();
    ScreenScaler& scaler = object->AddComponent<ScreenScaler>();
    scaler.canvas = &canvas;
    object->SetActive(true);
    EXPECT_EQ(ScreenScaler::Get(), &scaler);
    EXPECT_TRUE(scaler.IsIpad());
    EXPECT_FALSE(scaler.IsSmallIpad());
    // The canvas aspect 1536 / 2048 = 0.75 is divided by the design aspect 720 / 1280 = 0.5625,
    // which gives about 1.333.
    EXPECT_NEAR(scaler.ScaleFactor(), 0.75f / 0.5625f, 1e-4);

    GameObject* second = GameObject::Create("Second");
    second->AddComponent<ScreenScaler>();
    // The second object is destroyed at the frame's end: only its scene may be asked afterwards.
    Scene& scene = second->GetScene();
    Frame();
    EXPECT_EQ(ScreenScaler::Get(), &scaler);
    EXPECT_EQ(scene.Find("Second"), nullptr);
}

TEST_F(ScreenServicesTest, AWindowThatChangesShapeIsClassifiedAgain) {
    Canvas::SetScreen({720, 1280});
    GameObject* object = GameObject::Create("Canvas");
    object->SetActive(false);
    object->UseTransform<RectTransform>();
    Canvas& canvas = object->AddComponent<Canvas>();
    CanvasScaler& canvasScaler = object->AddComponent<CanvasScaler>();
    // A value other than 0 and 1, so returning to the template's setting can be told apart from
    // falling back to a plain default.
    canvasScaler.matchWidthOrHeight = 0.25f;
    ScreenScaler& scaler = object->AddComponent<ScreenScaler>();
    scaler.canvas = &canvas;
    scaler.scalers = {&canvasScaler};
    object->SetActive(true);
    struct Case {
        Vec2 screen;
        bool ipad, isLong;
        float match;
    };
    // The cases run in this order on one scaler, each starting from the state the last one left.
    // That is how the third shows both the tablet class and the forced match of 1 being taken
    // back.
    const Case cases[] = {
        {{720, 1280}, false, false, 0.25f},  // a phone: the template's setting
        {{1280, 720}, true, false, 1},       // a landscape window lays out by height
        {{720, 1560}, false, true, 0.25f},   // a long phone again: the wide class goes
        {{2048, 1536}, true, false, 1},
    };
    for (const Case& k : cases) {
        Canvas::SetScreen(k.screen);
        // The scaler notices the new size during a frame, not inside SetScreen.
        Frame();
        EXPECT_EQ(scaler.IsIpad(), k.ipad) << k.screen.x;
        EXPECT_EQ(scaler.IsLong(), k.isLong) << k.screen.x;
        EXPECT_FLOAT_EQ(canvasScaler.matchWidthOrHeight, k.match) << k.screen.x;
    }
}

TEST_F(ScreenServicesTest, BlockedInputLimitsTheRaycastersToTheTutorialLayerUntilUnblocked) {
    // Only this raycaster is handed to the controller. The other one is expected to be limited as
    // well, so blocking reaches raycasters outside the list.
    GraphicRaycaster& listed = GameObject::Create("Listed")->AddComponent<GraphicRaycaster>();
    GraphicRaycaster& other = GameObject::Create("Other")->AddComponent<GraphicRaycaster>();
    GameObject* object = GameObject::Create("Tutorial");
    object->SetActive(false);
    TutorialController& tutorial = object->AddComponent<TutorialController>();
    tutorial.SetBlockLayer(5);
    tutorial.raycasters = {&listed};
    // The subscription has to come before activation, because the first block event fires during
    // it.
    std::vector<bool> events;
    ConnectionSet connections;
    connections.Add(tutorial.onBlockInput.Subscribe([&](bool blocked) { events.push_back(blocked); }));
    object->SetActive(true);  // blocked from the start
    EXPECT_TRUE(tutorial.IsInputBlocked());
    // The limit is a bit mask: layer 5 becomes 1 << 5 = 32, and 0 means no limit.
    EXPECT_EQ(listed.onlyDetectLayer, 1u << 5);
    EXPECT_EQ(other.onlyDetectLayer, 1u << 5);
    EXPECT_EQ(tutorial.BlockLayer(), 5);

    tutorial.UnlockInput();
    EXPECT_EQ(listed.onlyDetectLayer, 0u);
    EXPECT_EQ(other.onlyDetectLayer, 0u);
    tutorial.BlockInput(true);
    tutorial.UnlockInput();  // only the first unlock counts
    EXPECT_TRUE(tutorial.IsInputBlocked());
    tutorial.BlockInput(false);
    // True on activation, false from the first unlock, true from BlockInput(true), nothing from
    // the second unlock, false from BlockInput(false).
    EXPECT_EQ((std::vector<bool>{true, false, true, false}), events);
}

}  // namespace
}  // namespace tt
