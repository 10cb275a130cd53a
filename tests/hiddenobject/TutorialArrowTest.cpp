// The shipped tutorial arrow under the game's scaled interface keeps its drawing wholly on the
// screen at phone, tall phone and landscape sizes, wherever the point it shows lies, through its
// whole bob; away from the edges it hangs above the point as drawn.
#include <gtest/gtest.h>

#include <SDL.h>

#include <ostream>

#include "engine/assets/AssetDatabase.h"
#include "engine/assets/BuiltinAssetKinds.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/EngineComponents.h"
#include "engine/templates/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "gamecore/tutorial/TutorialVisuals.h"

namespace tt::test {
namespace {

struct ArrowCase {
    Vec2 screen;
    Vec2 point;  // fractions of the screen, canvas space (y up)
    bool turnedRound;
};

void PrintTo(const ArrowCase& c, std::ostream* out) {
    *out << c.screen.x << "x" << c.screen.y << " at (" << c.point.x << ", " << c.point.y << ")";
}

class TutorialArrowTest : public ::testing::TestWithParam<ArrowCase> {
protected:
    void SetUp() override {
        SceneManager::Reset();
        Time::Reset();
        Time::SetFixedStep(16);
        RegisterEngineComponents(ComponentRegistry::Global());
        RegisterTutorialComponents(ComponentRegistry::Global());
        surface = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_RGBA32);
        renderer = SDL_CreateSoftwareRenderer(surface);
        assets = std::make_unique<AssetDatabase>(
            std::vector<std::filesystem::path>{TT_ASSETS_DIR, TT_GENERATED_ASSETS_DIR});
        RegisterBuiltinAssetKinds(*assets);
        assets->SetRenderer(renderer);
    }
    void TearDown() override {
        SceneManager::Reset();
        assets.reset();
        Canvas::SetScreen({720, 1280});
        Canvas::SetSafeArea({0, 0, 720, 1280});
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
    }

    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<AssetDatabase> assets;
};

TEST_P(TutorialArrowTest, TheDrawingStaysWhollyOnTheScreen) {
    const ArrowCase c = GetParam();
    Canvas::SetScreen(c.screen);
    Canvas::SetSafeArea({0, 0, c.screen.x, c.screen.y});
    // The interface as the game scene scales it.
    GameObject* canvasObject = GameObject::Create("Canvas");
    canvasObject->UseTransform<RectTransform>();
    Canvas& canvas = canvasObject->AddComponent<Canvas>();
    auto& scaler = canvasObject->AddComponent<CanvasScaler>();
    scaler.referenceResolution = {720, 1280};
    // Wide screens match the height, as the screen scaler sets them.
    scaler.matchWidthOrHeight = c.screen.x / c.screen.y > 0.565f ? 1.0f : 0.0f;
    canvas.UpdateCanvas();
    GameObject* made =
        assets->Load<Template>("templates/tutorial/arrow.json")->Instantiate(nullptr, canvasObject);
    ASSERT_NE(made, nullptr);
    auto* arrow = made->GetComponent<TutorialArrow>();
    ASSERT_NE(arrow, nullptr);
    auto* hand = dynamic_cast<RectTransform*>(arrow->inner);
    ASSERT_NE(hand, nullptr);

    // As a select step shows it: on a goal object 120 pixels high.
    const Vec2 at{c.point.x * c.screen.x, c.point.y * c.screen.y};
    arrow->InitPosition(at.x, at.y, 0, 60 + 24);
    for (int frame = 0; frame < 90; ++frame) {
        World::RunFrame(16);
        for (Vec2 corner : hand->WorldCorners()) {
            ASSERT_GE(corner.x, -0.5f) << "frame " << frame;
            ASSERT_LE(corner.x, c.screen.x + 0.5f) << "frame " << frame;
            ASSERT_GE(corner.y, -0.5f) << "frame " << frame;
            ASSERT_LE(corner.y, c.screen.y + 0.5f) << "frame " << frame;
        }
    }
    EXPECT_EQ(arrow->IsTurnedRound(), c.turnedRound);
    // It still points at the point: the drawing hangs from its side of it, in line with it.
    const Rect drawn = hand->WorldRect();
    if (c.turnedRound) {
        EXPECT_LT(drawn.YMax(), at.y);
    } else {
        EXPECT_GT(drawn.y, at.y);
    }
    EXPECT_LT(std::abs(drawn.Center().y - at.y), 0.5f * c.screen.y);
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, TutorialArrowTest,
    ::testing::Values(
        // In the open it hangs above as drawn.
        ArrowCase{{720, 1280}, {0.5f, 0.5f}, false}, ArrowCase{{1080, 1920}, {0.5f, 0.5f}, false},
        ArrowCase{{1280, 720}, {0.5f, 0.5f}, false},
        // Near the top it hangs below, pointing up.
        ArrowCase{{720, 1280}, {0.5f, 0.9f}, true}, ArrowCase{{1080, 1920}, {0.03f, 0.83f}, true},
        ArrowCase{{1080, 1920}, {0.5f, 0.95f}, true}, ArrowCase{{1280, 720}, {0.9f, 0.92f}, true},
        // At a side it is slid in and keeps above.
        ArrowCase{{1080, 1920}, {0.01f, 0.5f}, false}, ArrowCase{{720, 1280}, {0.99f, 0.3f}, false},
        ArrowCase{{1280, 720}, {0.0f, 0.2f}, false}));

}  // namespace
}  // namespace tt::test
