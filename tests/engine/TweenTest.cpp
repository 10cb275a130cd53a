/*
 * Follows single tweens from creation to death: delay, start value, loops, pause, completion and
 * kill. A tween works through a getter and a setter, and the manager moves it on each update, so
 * the checks read the value between calls to Step. The Tween handle may outlive the motion it
 * refers to; afterwards it reports inactive and its calls have no effect. Callbacks count into
 * locals, which shows that completion and kill are reported once.
 */
#include "engine/tween/Tweens.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace tt {
namespace {

using TweenTest = test::TweenFixture;

TEST_F(TweenTest, LinearValueAtKnownTimesThenCompletesOnce) {
    float value = 10.0f;
    int completions = 0;
    Tween t = FloatTo(value, 20.0f, 1.0f).OnComplete([&] { ++completions; });
    EXPECT_EQ(value, 10.0f);  // nothing happens before the first update
    Step();
    EXPECT_EQ(value, 12.5f);
    Step();
    EXPECT_EQ(value, 15.0f);
    EXPECT_TRUE(t.IsPlaying());
    Step(2);
    EXPECT_EQ(value, 20.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Step(4);
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(TweenManager::Instance().Count(), 0u);
}

TEST_F(TweenTest, EaseShapesTheValue) {
    float value = 0.0f;
    FloatTo(value, 1.0f, 1.0f).SetEase(Ease::InQuad);
    Step(2);
    EXPECT_EQ(value, 0.25f);
}

TEST_F(TweenTest, StartValueIsReadWhenTheDelayEnds) {
    float value = 0.0f;
    FloatTo(value, 100.0f, 1.0f).SetDelay(0.5f);
    Step();
    EXPECT_EQ(value, 0.0f);
    value = 50.0f;  // changed while the tween waits
    Step();         // delay over: starts at 50
    EXPECT_EQ(value, 50.0f);
    Step(2);
    // Halfway from 50 to 100 after 0.5 s of motion; a start read at creation would give 50.
    EXPECT_EQ(value, 75.0f);
}

TEST_F(TweenTest, RelativeEndIsAnOffsetFromTheStart) {
    float value = 5.0f;
    FloatTo(value, 100.0f, 1.0f).SetRelative();
    Step(4);
    EXPECT_EQ(value, 105.0f);
}

TEST_F(TweenTest, LoopsAtKnownTimes) {
    struct Case {
        LoopType type;
        int loops;
        int steps;  // of 0.25 s over a 1 s loop from 0 to 100
        float expected;
        bool active;
    };
    // Elapsed time is steps / 4 seconds. Yoyo after 5 steps is 0.25 into the way back, so 75; 401
    // steps are 100.25 s, and the loop with index 100 runs forward, so 25. A Restart that ends
    // stays on 100 instead of wrapping to 0.
    const Case cases[] = {
        {LoopType::Restart, 2, 1, 25.0f, true},   {LoopType::Restart, 2, 5, 25.0f, true},
        {LoopType::Restart, 2, 8, 100.0f, false}, {LoopType::Yoyo, 2, 2, 50.0f, true},
        {LoopType::Yoyo, 2, 5, 75.0f, true},      {LoopType::Yoyo, 2, 7, 25.0f, true},
        {LoopType::Yoyo, 2, 8, 0.0f, false},      {LoopType::Yoyo, 3, 12, 100.0f, false},
        {LoopType::Yoyo, -1, 401, 25.0f, true},   {LoopType::Restart, -1, 403, 75.0f, true},
    };
    for (const Case& c : cases) {
        // Unfinished tweens of the previous case still refer to its locals, which no longer exist,
        // so they are removed before Step could call their setters.
        TweenManager::Instance().KillAll();
        float value = 0.0f;
        int steps = 0;
        Tween t = FloatTo(value, 100.0f, 1.0f).SetLoops(c.loops, c.type).OnStepComplete([&] { ++steps; });
        Step(c.steps);
        const std::string label = std::to_string(c.loops) + " loops, " + std::to_string(c.steps) + " steps";
        EXPECT_EQ(value, c.expected) << label;
        EXPECT_EQ(t.IsActive(), c.active) << label;
        // Integer division gives the finished loops: 7 / 4 is 1, and the end of the last loop
        // counts too, as 8 / 4 is 2.
        EXPECT_EQ(steps, c.steps / 4) << label;
    }
}

TEST_F(TweenTest, KillWithOrWithoutCompleting) {
    struct Case {
        bool complete;
        float expected;
        int completions;
    };
    // Killed at a quarter, the value stays at 25 or jumps to 100, and only the jump reports
    // completion. OnKill runs once either way.
    for (const Case c : {Case{false, 25.0f, 0}, Case{true, 100.0f, 1}}) {
        float value = 0.0f;
        int completions = 0, kills = 0;
        Tween t = FloatTo(value, 100.0f, 1.0f).OnComplete([&] { ++completions; }).OnKill([&] { ++kills; });
        Step();
        t.Kill(c.complete);
        Step(4);
        EXPECT_EQ(value, c.expected);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(kills, 1);
        EXPECT_FALSE(t.IsActive());
        t.Kill(true);  // a dead tween ignores everything
        EXPECT_EQ(completions, c.completions);
    }
}

TEST_F(TweenTest, CompleteBeforeTheFirstUpdateStillReadsTheStartAndLandsOnTheEnd) {
    float value = 3.0f;
    int completions = 0;
    Tween t = FloatTo(value, 9.0f, 2.0f).SetDelay(1.0f).OnComplete([&] { ++completions; });
    t.Complete();
    EXPECT_EQ(value, 9.0f);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(t.IsActive());
}

TEST_F(TweenTest, ZeroDurationLandsOnTheFirstUpdate) {
    float value = 1.0f;
    int completions = 0;
    FloatTo(value, 2.0f, 0.0f).OnComplete([&] { ++completions; });
    Step();
    EXPECT_EQ(value, 2.0f);
    EXPECT_EQ(completions, 1);
}

TEST_F(TweenTest, DiesWithItsTargetWithoutTouchingIt) {
    auto target = std::make_shared<float>(0.0f);
    std::weak_ptr<float> weak = target;
    int completions = 0, kills = 0;
    // Getter and setter dereference the locked pointer without a check, so they depend on the link
    // being asked first. The weak pointers keep the tween from prolonging the target's life.
    Tween t = Tweens::To<float>([weak] { return *weak.lock(); }, [weak](const float& v) { *weak.lock() = v; },
                                1.0f, 1.0f)
                  .SetLink([weak] { return !weak.expired(); })
                  .OnComplete([&] { ++completions; })
                  .OnKill([&] { ++kills; });
    Step();
    target.reset();  // the setter would crash if it ran now
    Step();
    EXPECT_FALSE(t.IsActive());
    EXPECT_EQ(completions, 0);
    EXPECT_EQ(kills, 1);
    t.Complete();  // completing a tween whose target is gone does nothing
    EXPECT_EQ(completions, 0);
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
    float scaled = 0.0f, unscaled = 0.0f;
    FloatTo(scaled, 1.0f, 1.0f);
    FloatTo(unscaled, 1.0f, 1.0f).SetIgnoreTimeScale();
    // The first argument is scaled time, the second unscaled; Step passes the same for both, hence
    // the direct call.
    TweenManager::Instance().Update(0.0f, 0.5f);  // the game is paused (time scale 0)
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_EQ(unscaled, 0.5f);
}

TEST_F(TweenTest, PauseHoldsTheValue) {
    float value = 0.0f;
    Tween t = FloatTo(value, 1.0f, 1.0f);
    Step();
    t.Pause();
    EXPECT_TRUE(t.IsActive());
    EXPECT_FALSE(t.IsPlaying());
    Step(2);
    EXPECT_EQ(value, 0.25f);
    t.Play();
    Step();
    EXPECT_EQ(value, 0.5f);
}

TEST_F(TweenTest, TweensMadeInACallbackStartOnTheNextUpdate) {
    float a = 0.0f, b = 0.0f;
    FloatTo(a, 1.0f, 0.25f).OnComplete([&] { FloatTo(b, 1.0f, 1.0f); });
    Step();
    EXPECT_EQ(a, 1.0f);
    // The second tween was made during this update and is not moved by it, so it gets its first
    // quarter in the next.
    EXPECT_EQ(b, 0.0f);
    Step();
    EXPECT_EQ(b, 0.25f);
}

TEST_F(TweenTest, ValueTweenReportsEveryStepAndCanKillItself) {
    std::vector<float> seen;
    // Declared before it is assigned, because the callback captures t by reference and kills
    // through it.
    Tween t;
    t = Tweens::Value<float>(0.0f, 8.0f, 1.0f, [&](const float& v) {
        seen.push_back(v);
        if (v >= 4.0f) t.Kill();
    });
    Step(4);
    // No 0 is reported at the start, and after the kill at 4 the remaining two steps add nothing.
    EXPECT_EQ(seen, (std::vector<float>{2.0f, 4.0f}));
}

}  // namespace
}  // namespace tt
