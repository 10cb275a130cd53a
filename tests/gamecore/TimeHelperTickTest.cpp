/*
 * Checks how a TimeHelper's clock advances, first ticked by hand, then as a component ticked by
 * World::RunFrame, and last how TimeUtil passes on the events of its worker. The clock starts from
 * the device time; the first tick only sends a request, and later ticks add their duration.
 * Requests fail on the spot here, so counting OnConnectionError counts the requests. Time,
 * Application and TimeUtil keep static state, so the component and TimeUtil fixtures reset it
 * before and after each test.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/MainThreadDispatcher.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "gamecore/timings/LocalTimeHelper.h"
#include "gamecore/timings/TimeHelper.h"
#include "gamecore/timings/TimeUtil.h"
#include "sdk/net/HttpClient.h"

namespace tt {
namespace {

// Runs the work on the calling thread before returning, so a failed request is already counted
// when TickFrame comes back and no test has to wait.
void RunAtOnce(std::function<void()> work) {
    work();
}

// No service address: every request fails at once, which leaves the frame arithmetic to test.
class TimeHelperTickTest : public ::testing::Test {};

TEST_F(TimeHelperTickTest, StartsAtTheDeviceTimeAndFirstFrameOnlyAsksTheService) {
    // The two device readings bracket the construction, so the start needs no exact value, only to
    // lie between them.
    const std::int64_t before = LocalTimeHelper().GetCurrentUTCTimeMills();
    TimeHelper helper(TimeServiceSettings{}, RunAtOnce);
    const std::int64_t after = LocalTimeHelper().GetCurrentUTCTimeMills();
    const std::int64_t start = helper.GetCurrentUTCTimeMills();
    EXPECT_GE(start, before);
    EXPECT_LE(start, after);
    int errors = 0;
    // Declared after the counter, so it is destroyed first, while the counter its callback refers
    // to still exists.
    ConnectionSet connections;
    connections.Add(helper.OnConnectionError().Subscribe([&] { ++errors; }));
    // The half second of this tick is not added to the clock; only the second tick's half second
    // gives the 500 ms.
    helper.TickFrame(0.5);
    EXPECT_EQ(errors, 1);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), start);
    helper.TickFrame(0.5);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), start + 500);
}

TEST_F(TimeHelperTickTest, FramesAddUpWithoutLosingFractionsOfAMillisecond) {
    // The bounds allow for rounding. 1/64 is exact in binary, so 64 frames give 1000 ms sharp;
    // 1/60 and 1/144 are not, so their sums may end a hair under the whole and read one
    // millisecond less. At 144 Hz dropping fractions would give 6 x 4320 = 25920.
    const struct {
        double seconds;
        int frames;
        std::int64_t atLeast, atMost;
    } cases[] = {
        {1.0 / 64, 64, 1000, 1000},      // 15.625 ms a frame; dropping fractions would give 960
        {1.0 / 60, 3600, 59999, 60000},  // a minute at 60 Hz; dropping fractions would give 57600
        {1.0 / 144, 144 * 30, 29999, 30000},
        {0.0, 100, 0, 0},    // time scale 0
        {-0.016, 10, 0, 0},  // never backwards
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.seconds);
        // A new helper for each case keeps one case's leftover fraction out of the next.
        TimeHelper helper(TimeServiceSettings{}, RunAtOnce);
        helper.TickFrame(0);  // the first frame asks the service
        const std::int64_t start = helper.GetCurrentUTCTimeMills();
        for (int i = 0; i < c.frames; ++i) helper.TickFrame(c.seconds);
        const std::int64_t advanced = helper.GetCurrentUTCTimeMills() - start;
        EXPECT_GE(advanced, c.atLeast);
        EXPECT_LE(advanced, c.atMost);
    }
}

TEST_F(TimeHelperTickTest, StandsStillInTheBackgroundAndAsksAgainOnReturn) {
    TimeHelper helper(TimeServiceSettings{}, RunAtOnce);
    int asks = 0;
    ConnectionSet connections;
    connections.Add(helper.OnConnectionError().Subscribe([&] { ++asks; }));
    helper.TickFrame(0);
    const std::int64_t start = helper.GetCurrentUTCTimeMills();
    helper.OnApplicationPause(true);
    // These ticks would add 100 x 16 = 1600 ms if the pause did not hold the clock, and they must
    // not send requests either.
    for (int i = 0; i < 100; ++i) helper.TickFrame(0.016);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), start);
    EXPECT_EQ(asks, 1);
    // The return asks at once, without waiting for a tick, and unlike the very first tick the next
    // one counts in full.
    helper.OnApplicationPause(false);
    EXPECT_EQ(asks, 2);
    helper.TickFrame(0.016);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), start + 16);
}

TEST_F(TimeHelperTickTest, CallParametersAreBuiltOnceAsJsonText) {
    TimeServiceSettings settings;
    // A quote and a backslash both need escaping in JSON; the raw string below shows the expected
    // text with the escapes as they are sent.
    settings.secret = "ab\"c\\d";
    TimeHelper helper(settings, RunAtOnce);
    EXPECT_EQ(helper.CallStringParam(), R"({"secret":"ab\"c\\d","typeQuery":0})");
}

// On an object of the running engine: ticked by its routine with each frame's scaled duration.
class TimeHelperComponentTest : public ::testing::Test {
protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Reset() {
        SceneManager::Reset();
        MainThreadDispatcher::Clear();
        Time::Reset();
        TimeUtil::ResetForTests();
        Application::Reset();
        // Every frame lasts 16.5 ms whatever the machine's speed; the tests pass 0 to RunFrame and
        // the clock still moves by this step.
        Time::SetFixedStep(16.5);
    }
};

TEST_F(TimeHelperComponentTest, FramesAdvanceTheTimeAfterTheFirstAsks) {
    GameObject* object = GameObject::Create("time");
    TimeHelper& helper = object->AddComponent<TimeHelper>(TimeServiceSettings{}, RunAtOnce);
    int asks = 0;
    ConnectionSet connections;
    connections.Add(helper.OnConnectionError().Subscribe([&] { ++asks; }));
    // Runs only until the first request, so the test does not depend on which frame makes it; the
    // limit of ten ends the loop if none comes.
    for (int frame = 0; frame < 10 && asks == 0; ++frame) World::RunFrame(0);
    ASSERT_EQ(asks, 1);
    const std::int64_t start = helper.GetCurrentUTCTimeMills();
    for (int frame = 0; frame < 10; ++frame) World::RunFrame(0);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), start + 165);
    // Half a millisecond a frame is not lost: ten frames of 16.5 ms are 165 ms, not 160.
    Time::SetTimeScale(0);
    // With the time scale at 0 the frame still runs but has no scaled duration, so neither the
    // clock nor the number of requests changes.
    World::RunFrame(0);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), start + 165);
    EXPECT_EQ(asks, 1);
}

TEST_F(TimeHelperComponentTest, FollowsTheApplicationToTheBackgroundAndBack) {
    GameObject* object = GameObject::Create("time");
    TimeHelper& helper = object->AddComponent<TimeHelper>(TimeServiceSettings{}, RunAtOnce);
    int asks = 0;
    ConnectionSet connections;
    connections.Add(helper.OnConnectionError().Subscribe([&] { ++asks; }));
    for (int frame = 0; frame < 10 && asks == 0; ++frame) World::RunFrame(0);
    const std::int64_t start = helper.GetCurrentUTCTimeMills();
    // Even if frames were to run in the background, the time stands still there.
    Application::NotifyPause(true);
    for (int frame = 0; frame < 5; ++frame) World::RunFrame(0);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), start);
    // The second request comes from the notification itself, before another frame has run.
    Application::NotifyPause(false);
    EXPECT_EQ(asks, 2);
    World::RunFrame(0);
    EXPECT_EQ(helper.GetCurrentUTCTimeMills(), start + 16);  // 16.5 ms, the half carried on
}

TEST_F(TimeHelperComponentTest, DestroyedHelperIsNoLongerTheProcessTime) {
    GameObject* object = GameObject::Create("time");
    TimeHelper& helper = object->AddComponent<TimeHelper>(TimeServiceSettings{}, RunAtOnce);
    TimeUtil::InitWorker(helper);
    World::RunFrame(0);
    EXPECT_EQ(TimeUtil::GetCurrentUtcTime(), helper.GetCurrentUTCTimeMills());
    // The helper goes with its object, so the reference must not be used from here on; the checks
    // below go through TimeUtil alone.
    GameObject::Destroy(object);
    World::RunFrame(0);
    EXPECT_FALSE(TimeUtil::HasWorker());
    // Installs a worker only because the place is free again after the destruction.
    TimeUtil::TryInitLocaleWorker();
    EXPECT_TRUE(TimeUtil::HasWorker());
}

class TimeUtilTest : public ::testing::Test {
protected:
    void SetUp() override { TimeUtil::ResetForTests(); }
    void TearDown() override { TimeUtil::ResetForTests(); }
};

TEST_F(TimeUtilTest, WorkerEventsAreRepublishedAndASecondWorkerIsIgnored) {
    auto first = std::make_shared<LocalTimeHelper>();
    auto second = std::make_shared<LocalTimeHelper>();
    TimeUtil::InitWorker(first);
    TimeUtil::InitWorker(second);
    // Pairs each event of the worker with the static one that repeats it; a completed request
    // comes out as onConnectionRestore and an attempt as onConnectionStart.
    const struct {
        Event<>& (ITimeWorker::*raise)();
        Event<>& republished;
    } cases[] = {
        {&ITimeWorker::OnConnectionError, TimeUtil::onConnectionError},
        {&ITimeWorker::OnCompleteGetTime, TimeUtil::onConnectionRestore},
        {&ITimeWorker::OnTryGetTime, TimeUtil::onConnectionStart},
    };
    for (const auto& c : cases) {
        int seen = 0;
        const ScopedConnection counting = c.republished.Subscribe([&] { ++seen; });
        ((*first).*c.raise)().Invoke();
        ((*second).*c.raise)().Invoke();
        // Both workers raised the event: 2 would mean the second was wired as well, 0 that the
        // first was not.
        EXPECT_EQ(seen, 1);
    }
}

}  // namespace
}  // namespace tt
