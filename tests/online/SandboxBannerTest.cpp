// The sandbox network's banner strip sits on the safe area's bottom edge, as a platform's banner
// keeps clear of a home bar, and follows the window when it changes shape.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <thread>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "sdk/ads/SandboxAdNetwork.h"
#include "tests/online/EmulatorProcess.h"

namespace tt {
namespace {

// Runs frames until `done`, for at most ten seconds of the clock.
bool RunUntil(const std::function<bool()>& done) {
    // The deadline is read from the real clock because the ad network answers from the emulator,
    // while the 16 ms given to each frame is only game time.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        World::RunFrame(16);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // Asks once more, so a condition met by the very last frame counts even though the deadline
    // has passed.
    return done();
}

TEST(SandboxBanner, TheStripSitsOnTheSafeAreasBottomEdgeAndFollowsTheWindow) {
    SceneManager::Reset();
    Canvas::SetScreen({720, 1280});
    Canvas::SetSafeArea({0, 0, 720, 1280});
    testing_support::EmulatorProcess network({});
    {
        SandboxAdSettings settings;
        settings.url = network.Url();
        bool ready = false;
        // The emulator is declared before the network that talks to it and so outlives it. The
        // network itself goes at the end of this block, before the scenes are reset.
        SandboxAdNetwork ads(settings, [&] { ready = true; });
        ASSERT_TRUE(RunUntil([&] { return ready; }));
        ads.BannerView().SetActive(true);
        ads.BannerView().Load();
        GameObject* strip = nullptr;
        ASSERT_TRUE(RunUntil([&] {
            // Looked up anew after each frame, since the strip may not exist yet. The pointer
            // found here serves all the cases below.
            strip = SceneManager::ActiveScene().Find("SandboxBanner/Strip");
            return strip && strip->ActiveInHierarchy();
        }));
        // In the third case 1080 / 720 = 1.5, so the strip of 100 becomes 150 pixels high and
        // starts at the safe area's bottom, 90. The last case repeats the first to show that
        // nothing of the larger screen sticks.
        const struct {
            const char* what;
            Vec2 screen;
            Rect safe;  // pixels, origin bottom-left
            Rect want;  // the strip, pixels
        } cases[] = {
            {"the whole phone", {720, 1280}, {0, 0, 720, 1280}, {0, 0, 720, 100}},
            {"a home bar of 60", {720, 1280}, {0, 60, 720, 1130}, {0, 60, 720, 100}},
            {"the same at 1.5 pixels a unit", {1080, 1920}, {0, 90, 1080, 1695}, {0, 90, 1080, 150}},
            {"back to the whole phone", {720, 1280}, {0, 0, 720, 1280}, {0, 0, 720, 100}},
        };
        for (const auto& c : cases) {
            SCOPED_TRACE(c.what);
            Canvas::SetScreen(c.screen);
            Canvas::SetSafeArea(c.safe);
            World::RunFrame(16);
            World::RunFrame(16);
            const Rect got = static_cast<RectTransform&>(strip->GetTransform()).WorldRect();
            EXPECT_NEAR(got.x, c.want.x, 0.01f);
            EXPECT_NEAR(got.y, c.want.y, 0.01f);
            EXPECT_NEAR(got.w, c.want.w, 0.01f);
            EXPECT_NEAR(got.h, c.want.h, 0.01f);
        }
    }
    SceneManager::Reset();
    Canvas::SetSafeArea({});
}

}  // namespace
}  // namespace tt
