// The sandbox network's full-screen ad: the close button appears once the ad may be closed, and a
// rewarded ad counts as watched only when its countdown has run out.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "sdk/ads/SandboxAdView.h"

namespace tt {
namespace {

class SandboxAdViewTest : public ::testing::Test {
protected:
    SandboxAdViewTest() {
        SceneManager::Reset();
        Time::Reset();
        // Time is in milliseconds, so ten frames of 100 make one second of countdown.
        Time::SetFixedStep(100);
        Canvas::SetScreen({720, 1280});
    }
    // An ad still open is ended here, while the counters its onClosed writes to still exist.
    ~SandboxAdViewTest() override { SceneManager::Reset(); }

    SandboxAdView& Open() {
        SandboxAdView::Content content;
        content.rewarded = true;
        content.durationSeconds = 5;
        content.closableAfterSeconds = 2;
        content.headline = "A headline";
        content.onClosed = [this](bool finished) {
            ++closes;
            watched = finished;
        };
        SandboxAdView& view = SandboxAdView::Open(std::move(content));
        // A frame of zero length lets the new ad start without using up any of its countdown.
        World::RunFrame(0);
        return view;
    }
    void Seconds(double seconds) {
        // Seconds(2.5) runs 25 frames; rounding keeps a product just under a whole number from
        // losing a frame.
        for (long i = 0; i < std::lround(seconds * 10); ++i) World::RunFrame(100);
    }

    int closes = 0;
    // Stays empty until onClosed runs, which tells "not closed yet" from "closed unwatched".
    std::optional<bool> watched;
};

TEST_F(SandboxAdViewTest, ClosedBeforeTheEndARewardedAdIsNotWatched) {
    SandboxAdView& view = Open();
    EXPECT_EQ(SandboxAdView::Showing(), &view);
    view.Close();
    EXPECT_EQ(closes, 0) << "no close before the button shows";
    EXPECT_FALSE(view.CloseButton()->GetGameObject().ActiveSelf());

    // 2.5 seconds lie between the 2 after which the ad may be closed and the 5 it lasts, so the
    // button shows but the ad is not yet watched.
    Seconds(2.5);
    ASSERT_TRUE(view.CloseButton()->GetGameObject().ActiveSelf());
    EXPECT_FALSE(view.IsWatched());
    view.CloseButton()->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(watched, false);
    EXPECT_EQ(SandboxAdView::Showing(), nullptr);
    view.Close();
    EXPECT_EQ(closes, 1) << "closed once";
}

TEST_F(SandboxAdViewTest, AfterItsCountdownARewardedAdIsWatched) {
    SandboxAdView& view = Open();
    Seconds(5);
    EXPECT_DOUBLE_EQ(view.SecondsLeft(), 0);
    view.CloseButton()->Press();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(watched, true);
}

TEST_F(SandboxAdViewTest, AnAdTakenAwayWithItsSceneEndsUnwatched) {
    Open();
    // After 3 of 5 seconds the button is already showing, yet removal with the scene still reports
    // exactly one unwatched close.
    Seconds(3);
    SceneManager::Reset();
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(watched, false);
}

}  // namespace
}  // namespace tt
