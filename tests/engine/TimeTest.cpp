/*
 * Steps the static frame clock by hand and checks its scaled, unscaled and fixed-step readings,
 * then posts jobs from several threads and drains them on the test's own. The clock tests reset
 * the clock before and after, as its state is shared by the whole process.
 */
#include "engine/core/Time.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/core/MainThreadDispatcher.h"

namespace tt {
namespace {

TEST(Time, FixedStepAddsExactMillisecondsWithoutDrift) {
    Time::Reset();
    Time::SetFixedStep(16);
    for (int i = 0; i < 1'000'000; ++i) Time::Advance(1234.5);  // the wall clock is ignored
    EXPECT_EQ(Time::FrameCount(), 1'000'000);
    EXPECT_EQ(Time::DeltaTimeMs(), 16.0);
    // A million steps of 16 ms make 16,000,000 ms, read here as 16,000 seconds; exact equality
    // leaves no room for rounding error from adding 0.016 over and over.
    EXPECT_EQ(Time::TimeSinceStart(), 16'000.0);
    EXPECT_EQ(Time::RealtimeSinceStartup(), 16'000.0);
    Time::Reset();
}

TEST(Time, ScaleAndStallsAffectOnlyScaledTime) {
    Time::Reset();
    Time::SetTimeScale(0.5f);
    Time::Advance(20);
    EXPECT_EQ(Time::DeltaTimeMs(), 10.0);
    EXPECT_EQ(Time::UnscaledDeltaTimeMs(), 20.0);
    Time::SetTimeScale(-3);
    EXPECT_EQ(Time::TimeScale(), 0.f);
    Time::SetTimeScale(1);
    Time::Advance(5000);  // a stall
    EXPECT_EQ(Time::DeltaTimeMs(), Time::kMaximumDeltaMs);
    EXPECT_EQ(Time::UnscaledDeltaTimeMs(), 5000.0);
    Time::Advance(-7);  // a clock that went back
    EXPECT_EQ(Time::DeltaTimeMs(), 0.0);
    Time::Reset();
}

TEST(MainThreadDispatcher, RunsJobsFromAnyThreadAndLeavesTheirFollowUpsForNextTime) {
    MainThreadDispatcher::Clear();
    std::atomic<int> sum = 0;
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 100; ++i) MainThreadDispatcher::Post([&] { ++sum; });
        });
    }
    for (auto& t : threads) t.join();
    bool followUp = false;
    MainThreadDispatcher::Post([&] {
        MainThreadDispatcher::Post([&] { followUp = true; });
        throw std::runtime_error("a failing job");
    });
    // 400 counting jobs and the one that throws make 401: the exception neither escapes nor lowers
    // the count, and the job posted from inside waits for the next call.
    EXPECT_EQ(MainThreadDispatcher::RunPending(), 401u);
    EXPECT_EQ(sum, 400);
    EXPECT_FALSE(followUp);
    EXPECT_EQ(MainThreadDispatcher::RunPending(), 1u);
    EXPECT_TRUE(followUp);
}

}  // namespace
}  // namespace tt
