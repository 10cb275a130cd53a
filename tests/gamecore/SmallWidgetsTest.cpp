// The frame-rate readout (its rounding as a table, its refresh) and the background fitter (scaled
// once by the canvas's pixels per unit, then gone).
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "gamecore/ui/ScreenScaler.h"
#include "gamecore/ui/components/FpsCounter.h"
#include "gamecore/ui/components/SizeBack.h"
#include "tests/engine/EngineFixture.h"

namespace tt {
namespace {

TEST(FpsCounterText, HalvesGoToTheEvenNumber) {
    const struct {
        double fps;
        const char* text;
    } cases[] = {{60, "FPS:60"},    {59.5, "FPS:60"}, {60.5, "FPS:60"},  {58.5, "FPS:58"},
                 {59.49, "FPS:59"}, {0.4, "FPS:0"},   {143.7, "FPS:144"}};
    for (const auto& c : cases) EXPECT_EQ(FpsCounter::FpsText(c.fps), c.text) << c.fps;
}

class SmallWidgetsTest : public EngineFixture {
protected:
    void TearDown() override {
        EngineFixture::TearDown();
        Canvas::SetScreen({0, 0});  // back to the real screen for the tests after this one
    }
};

TEST_F(SmallWidgetsTest, FpsCounterShowsTheLastFrameEveryFewFrames) {
    Time::SetFixedStep(20);  // 50 frames a second
    GameObject* object = GameObject::Create("Fps");
    object->UseTransform<RectTransform>();
    Text& text = object->AddComponent<Text>();
    object->AddComponent<FpsCounter>().textFps = &text;
    Frame(2);
    EXPECT_EQ(text.GetText(), "FPS:50");
    text.SetText("");
    Frame(3);  // 60 ms: before the next refresh
    EXPECT_EQ(text.GetText(), "");
    Frame(6);
    EXPECT_EQ(text.GetText(), "FPS:50");
}

TEST_F(SmallWidgetsTest, SizeBackFitsOnceAndRemovesItself) {
    Canvas::SetScreen({1080, 1920});
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->UseTransform<RectTransform>();
    Canvas& canvas = canvasObject->AddComponent<Canvas>();
    canvasObject->AddComponent<CanvasScaler>();
    ScreenScaler& scaler = GameObject::Create("Scaler")->AddComponent<ScreenScaler>();
    scaler.SetCanvas(&canvas);
    ASSERT_FLOAT_EQ(scaler.CanvasAspect(), 1.5f);

    GameObject* back = GameObject::Create("Back");
    back->AddComponent<SpriteRenderer>();
    back->GetTransform().SetLocalScale({3, 6});
    back->AddComponent<SizeBack>();
    Frame(3);
    EXPECT_EQ(back->GetTransform().LocalScale(), (Vec2{2, 4}));
    EXPECT_EQ(back->GetComponent<SizeBack>(), nullptr);
}

}  // namespace
}  // namespace tt
