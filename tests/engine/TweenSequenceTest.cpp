/*
 * Builds sequences from child tweens, pauses and callbacks, steps them by quarter seconds and
 * compares the values with a timeline worked out by hand. The fixture stops the manager from
 * running by itself, so time moves only through Step. Children read and write local floats through
 * references, while the sequence places them in time, loops or reverses them together and decides
 * when the callbacks fire.
 */
#include "engine/tween/Tweens.h"

#include "TweenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tt {
namespace {

using TweenSequenceTest = test::TweenFixture;

TEST_F(TweenSequenceTest, AppendJoinInsertIntervalAndCallbacksOnOneTimeline) {
    // a: 0..1 (0 -> 100); b joins a: 0..0.5 (0 -> 10); pause 0.5; c: 1.5..2.5 (0 -> 1);
    // d inserted at 0.25: 0.25..0.75 (0 -> 4); callbacks at 1.0 and at the end.
    float a = 0, b = 0, c = 0, d = 0;
    std::vector<std::string> log;
    Sequence s = Sequence::Create();
    s.Append(FloatTo(a, 100, 1.0f))
        .Join(FloatTo(b, 10, 0.5f))
        .AppendCallback([&] { log.push_back("after a"); })
        .AppendInterval(0.5f)
        .Append(FloatTo(c, 1, 1.0f))
        .Insert(0.25f, FloatTo(d, 4, 0.5f))
        .AppendCallback([&] { log.push_back("end"); })
        .OnComplete([&] { log.push_back("complete"); });
    // 1 for a, 0.5 for the pause and 1 for c; the joined b and the inserted d end earlier and add
    // nothing.
    EXPECT_EQ(s.Duration(), 2.5f);

    struct Expect {
        int step;
        float a, b, c, d;
        std::size_t logged;
    };
    // The step column counts from the start, not from the row before. Step 4 is time 1.0, and the
    // callback placed exactly there has already fired; step 6 is 1.5, where c only begins.
    const Expect expects[] = {
        {1, 25, 5, 0, 0, 0},   {2, 50, 10, 0, 2, 0},      {3, 75, 10, 0, 4, 0},   {4, 100, 10, 0, 4, 1},
        {6, 100, 10, 0, 4, 1}, {7, 100, 10, 0.25f, 4, 1}, {10, 100, 10, 1, 4, 3},
    };
    int done = 0;
    for (const Expect& e : expects) {
        Step(e.step - done);
        done = e.step;
        EXPECT_EQ(a, e.a) << "step " << e.step;
        EXPECT_EQ(b, e.b) << "step " << e.step;
        EXPECT_EQ(c, e.c) << "step " << e.step;
        EXPECT_EQ(d, e.d) << "step " << e.step;
        EXPECT_EQ(log.size(), e.logged) << "step " << e.step;
    }
    EXPECT_EQ(log, (std::vector<std::string>{"after a", "end", "complete"}));
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, LaterTweensOfOneValueTakeOverInOrder) {
    // A pulse: up to 1.2 and back to 1, as two appended tweens of the same value.
    float scale = 1.0f;
    Sequence s = Sequence::Create();
    s.Append(FloatTo(scale, 1.2f, 0.5f)).Append(FloatTo(scale, 1.0f, 0.5f));
    Step(2);
    EXPECT_FLOAT_EQ(scale, 1.2f);
    Step();
    // Halfway from 1.2 back to 1.0. The second tween must take its start when its turn comes; read
    // at creation it would be 1.0 and nothing would move.
    EXPECT_FLOAT_EQ(scale, 1.1f);
    Step();
    EXPECT_FLOAT_EQ(scale, 1.0f);
}

TEST_F(TweenSequenceTest, RestartLoopsReplayChildrenAndCallbacks) {
    float value = 0;
    int calls = 0, steps = 0;
    Sequence s = Sequence::Create();
    s.AppendCallback([&] { ++calls; }).Append(FloatTo(value, 8, 1.0f));
    s.SetLoops(3).OnStepComplete([&] { ++steps; });
    Step();
    EXPECT_EQ(value, 2);
    EXPECT_EQ(calls, 1);
    Step(4);  // 1.25: second loop
    // 0.25 into the second loop: the child starts again from the 0 it first read, not from the 8
    // it had reached.
    EXPECT_EQ(value, 2);
    EXPECT_EQ(calls, 2);
    EXPECT_EQ(steps, 1);
    Step(7);  // 3.0: done
    EXPECT_EQ(value, 8);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(steps, 3);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
    float a = 0, b = 0;
    Sequence s = Sequence::Create();
    s.Append(FloatTo(a, 4, 0.5f)).Append(FloatTo(b, 4, 0.5f)).SetLoops(2, LoopType::Yoyo);
    Step(4);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 4);
    Step();  // 1.25: timeline back at 0.75
    EXPECT_EQ(a, 4);
    EXPECT_EQ(b, 2);
    Step(2);  // 1.75: timeline at 0.25
    EXPECT_EQ(a, 2);
    EXPECT_EQ(b, 0);
    Step();
    EXPECT_EQ(a, 0);
    EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenSequenceTest, KillWithCompleteRunsEveryRemainingCallback) {
    float value = 0;
    std::vector<int> order;
    Sequence s = Sequence::Create();
    s.Append(FloatTo(value, 1, 1.0f).OnComplete([&] { order.push_back(1); }))
        .AppendCallback([&] { order.push_back(2); })
        .OnComplete([&] { order.push_back(3); });
    Step();
    s.Kill(true);
    EXPECT_EQ(value, 1);
    // Finishing early keeps the timeline's order: the child's completion, the callback behind it,
    // then the sequence's own.
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST_F(TweenSequenceTest, ChildDyingWithItsTargetLeavesTheRestPlaying) {
    float a = 0, b = 0;
    bool aAlive = true;
    Sequence s = Sequence::Create();
    s.Append(FloatTo(a, 4, 1.0f).SetLink([&] { return aAlive; })).Join(FloatTo(b, 4, 1.0f));
    Step();
    aAlive = false;
    Step();
    // The value keeps the 1 it had when its link turned false, while b goes on to 2.
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    EXPECT_TRUE(s.IsActive());
}

TEST_F(TweenSequenceTest, TweensAlreadyPlayingOrNestedCannotJoin) {
    float a = 0, b = 0;
    Tween playing = FloatTo(a, 1, 1.0f);
    Step();
    Tween fresh = FloatTo(b, 1, 1.0f);
    Sequence first = Sequence::Create();
    Sequence second = Sequence::Create();
    first.Append(playing).Append(fresh);
    second.Append(fresh);  // already in `first`
    // Appending a started tween is ignored, so only fresh counts; with both it would be 2.
    EXPECT_EQ(first.Duration(), 1.0f);
    EXPECT_EQ(second.Duration(), 0.0f);
    Step();
    EXPECT_EQ(a, 0.5f);  // still plays on its own
    // One quarter, not two: fresh is advanced by its sequence alone.
    EXPECT_EQ(b, 0.25f);
}

TEST_F(TweenSequenceTest, NestedDelaysShiftTheChild) {
    float value = 0;
    Sequence s = Sequence::Create();
    s.AppendInterval(0.25f).Append(FloatTo(value, 1, 0.5f).SetDelay(0.25f));
    // 0.25 of pause, 0.25 of delay and 0.5 of motion; movement begins at 0.5, so step 3 shows the
    // midpoint.
    EXPECT_EQ(s.Duration(), 1.0f);
    Step(2);
    EXPECT_EQ(value, 0);
    Step();
    EXPECT_EQ(value, 0.5f);
}

}  // namespace
}  // namespace tt
