/*
 * Tests coroutines that belong to components: where in a frame they resume, how long each kind of
 * wait lasts and what ends them early. Recorder components write their callbacks and routines
 * their steps into one journal, so a test can compare the exact order of both. A test starts a
 * routine through an Owner or a delay helper, advances the engine with Frame, then checks the
 * journal, the handle's Running or the scheduler's count.
 */
#include <memory>

#include "EngineFixture.h"
#include "engine/core/Routine.h"

namespace tt {
namespace {

using Journal = std::vector<std::string>;

// Notes its own end in the journal, to show when a routine's frame is destroyed.
struct Probe {
    // The destructor writes through this pointer, so the journal must outlive the routine's frame.
    Journal* journal;
    std::string name;
    ~Probe() { journal->push_back(name + " freed"); }
};

// Makes Note callable from outside and inherits Recorder's constructors, which lets MakeOwner pass
// a journal and a name.
class Owner : public Recorder {
public:
    using Recorder::Note;
    using Recorder::Recorder;
};

class Routines : public EngineFixture {
protected:
    Owner& MakeOwner(const char* name = "o") {
        return GameObject::Create(name)->AddComponent<Owner>(journal, name);
    }
    Journal journal;
};

// The coroutine frame keeps only a reference to the journal across its waits, so the caller's
// journal must live at least as long as the routine.
Routine Steps(Journal& j) {
    j.push_back("step 0");
    co_await NextFrame();
    j.push_back("step 1");
    co_await NextFrame();
    j.push_back("step 2");
}

// Each pass waits on a condition holding a shared value, as a download loop does; the value is held
// by the pass's local and by the wait's condition, and by nothing after the routine ends. (Written
// inside the co_await expression, GCC 12 released it once too often.)
Routine WaitPerPass(std::vector<long>& countsAfterWait, std::weak_ptr<int>& last) {
    for (int pass = 0; pass < 3; ++pass) {
        auto value = std::make_shared<int>(pass);
        last = value;
        // Pass 1 leaves before any wait, so its value is released on a path without a condition
        // and adds no count.
        if (pass == 1) continue;
        Until ready([value] { return *value >= 0; });
        co_await ready;
        // The condition is still in scope here, so its captured copy counts beside the local: 2 in
        // pass 0 and again in pass 2.
        countsAfterWait.push_back(value.use_count());
    }
}

TEST_F(Routines, AConditionsCapturesAreReleasedExactlyOnce) {
    Owner& o = MakeOwner();
    std::vector<long> countsAfterWait;
    std::weak_ptr<int> last;
    o.StartRoutine(WaitPerPass(countsAfterWait, last));
    Frame(4);
    EXPECT_EQ(countsAfterWait, (std::vector<long>{2, 2}));  // the local and the finished wait's condition
    EXPECT_TRUE(last.expired());
}

TEST_F(Routines, RunAtOnceThenBetweenUpdateAndLateUpdate) {
    Owner& o = MakeOwner();
    // One frame passes first, so that the notes of waking and starting are in the journal before
    // it is cleared.
    Frame();
    journal.clear();
    // StartRoutine runs the body up to its first wait before it returns, which is why step 0 is
    // noted without a frame.
    const RoutineHandle h = o.StartRoutine(Steps(journal));
    EXPECT_EQ(journal, (Journal{"step 0"}));
    EXPECT_TRUE(h.Running());
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"step 0", "o.Update", "step 1", "o.LateUpdate", "o.Update", "step 2",
                                "o.LateUpdate"}));
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

// How many frames each wait lasts at 16 ms fixed frames.
struct WaitCase {
    const char* name;
    float timeScale;
    // Called only when the case runs, so that the routine starts after the reset, the two frames
    // and the change of time scale.
    std::function<Routine(int& frames)> make;
    int expectedFrames;
};

// The wait is taken by value and so lives in the coroutine frame, while the int is a reference and
// must outlive the routine. It is written only once the wait has ended; until then the caller's -1
// stays.
Routine CountFramesOf(int& frames, Seconds wait) {
    const auto start = Time::FrameCount();
    co_await wait;
    frames = static_cast<int>(Time::FrameCount() - start);
}
Routine CountFramesOf(int& frames, SecondsRealtime wait) {
    const auto start = Time::FrameCount();
    co_await wait;
    frames = static_cast<int>(Time::FrameCount() - start);
}
Routine CountFramesOf(int& frames, Until wait) {
    const auto start = Time::FrameCount();
    co_await wait;
    frames = static_cast<int>(Time::FrameCount() - start);
}

TEST_F(Routines, WaitsLastExactlyTheirFrames) {
    // A scaled wait gains 16 ms times the scale per frame: at 0.5 that is 8 ms, so 48 ms take 6
    // frames. The last case starts at frame 2 and its condition holds from frame 7, hence 5.
    const WaitCase cases[] = {
        {"0.048 s is three 16 ms frames, despite rounding", 1.f,
         [](int& f) { return CountFramesOf(f, Seconds(0.048)); }, 3},
        {"zero seconds still waits one frame", 1.f, [](int& f) { return CountFramesOf(f, Seconds(0)); }, 1},
        {"half speed doubles scaled waits", 0.5f, [](int& f) { return CountFramesOf(f, Seconds(0.048)); }, 6},
        {"real time ignores the scale", 0.f, [](int& f) { return CountFramesOf(f, SecondsRealtime(0.048)); },
         3},
        {"a condition already true waits one frame", 1.f,
         [](int& f) { return CountFramesOf(f, Until([] { return true; })); }, 1},
        {"a condition", 1.f,
         [](int& f) { return CountFramesOf(f, Until([] { return Time::FrameCount() >= 7; })); }, 5},
    };
    for (const WaitCase& c : cases) {
        // Brings the frame count back to 0. Without it the condition on frame 7 would already be
        // true in the last case and the wait would last one frame.
        ResetEngine();
        Owner& o = MakeOwner();
        Frame(2);
        Time::SetTimeScale(c.timeScale);
        int frames = -1;
        o.StartRoutine(c.make(frames));
        Frame(10);
        EXPECT_EQ(frames, c.expectedFrames) << c.name;
    }
}

TEST_F(Routines, ScaledWaitsStallWhileTimeStands) {
    Owner& o = MakeOwner();
    Time::SetTimeScale(0);
    int frames = -1;
    o.StartRoutine(CountFramesOf(frames, Seconds(0.016)));
    Frame(50);
    EXPECT_EQ(frames, -1);
    Time::SetTimeScale(1);
    Frame();
    // The 50 stalled frames added no scaled time but still count as frames; the one at full speed
    // supplies the 16 ms, which makes 51.
    EXPECT_EQ(frames, 51);
}

// The loop has no exit, so the Probe is freed only when the routine is ended from outside.
Routine Forever(Journal& j, const char* name) {
    Probe probe{&j, name};
    for (;;) {
        co_await NextFrame();
        j.push_back(std::string(name) + " tick");
    }
}

TEST_F(Routines, DieWithTheirComponentMidWait) {
    Owner& o = MakeOwner();
    const RoutineHandle h = o.StartRoutine(Forever(journal, "r"));
    Frame();
    journal.clear();
    GameObject::Destroy(&o.GetGameObject());
    Frame();
    // Neither an Update nor a tick appears, so a destroyed object takes no part in the following
    // frame. The routine's frame goes after OnDestroy.
    EXPECT_EQ(journal, (Journal{"o.OnDisable", "o.OnDestroy", "r freed"}));
    EXPECT_FALSE(h.Running());
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

TEST_F(Routines, StopWhenTheObjectIsDeactivatedButNotWhenOnlyTheComponentIsDisabled) {
    Owner& o = MakeOwner();
    const RoutineHandle kept = o.StartRoutine(Forever(journal, "kept"));
    o.SetEnabled(false);
    Frame();
    EXPECT_TRUE(kept.Running());
    EXPECT_EQ(journal.back(), "kept tick");

    // The component is still disabled at this point, so what ends the routine is the object
    // turning inactive. It happens within this call, without waiting for a frame.
    o.GetGameObject().SetActive(false);
    EXPECT_FALSE(kept.Running());
    EXPECT_EQ(journal.back(), "kept freed");
    EXPECT_FALSE(o.StartRoutine(Forever(journal, "refused")).Running()) << "inactive objects start none";
    // Activating the object again revives neither the routine that was stopped nor the one that
    // was refused.
    o.GetGameObject().SetActive(true);
    Frame();
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "refused tick"), 0);
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

Routine Child(Journal& j) {
    Probe probe{&j, "child"};
    j.push_back("child begins");
    co_await NextFrame();
    co_await NextFrame();
    j.push_back("child ends");
}

Routine Parent(Journal& j) {
    j.push_back("parent begins");
    // The child starts inside this expression, in the same call that started the parent. Its frame
    // is gone before the next line runs, as "child freed" comes first in the journal.
    co_await Child(j);
    j.push_back("parent goes on at frame " + std::to_string(Time::FrameCount()));
}

TEST_F(Routines, AwaitingAChildContinuesInTheFrameItEnds) {
    Owner& o = MakeOwner();
    o.StartRoutine(Parent(journal));
    Frame(3);
    EXPECT_EQ(journal, (Journal{"o.Awake", "o.OnEnable", "parent begins", "child begins", "o.Start",
                                "o.Update", "o.LateUpdate", "o.Update", "child ends", "child freed",
                                "parent goes on at frame 2", "o.LateUpdate", "o.Update", "o.LateUpdate"}));
}

TEST_F(Routines, StoppingAParentStopsItsChild) {
    Owner& o = MakeOwner();
    const RoutineHandle parent = o.StartRoutine(Parent(journal));
    // Only the parent has a handle here; the child, suspended in its first wait, must go with it
    // at once.
    o.StopRoutine(parent);
    EXPECT_EQ(journal.back(), "child freed");
    EXPECT_EQ(RoutineScheduler::RunningCount(), 0u);
}

Routine WaitFor(Journal& j, RoutineHandle other) {
    co_await other;
    j.push_back("waiter goes on at frame " + std::to_string(Time::FrameCount()));
}

TEST_F(Routines, AwaitingAHandleEndsWhenThatRoutineIsStopped) {
    Owner& a = MakeOwner("a");
    Owner& b = MakeOwner("b");
    const RoutineHandle target = a.StartRoutine(Forever(journal, "target"));
    b.StartRoutine(WaitFor(journal, target));
    Frame(2);
    // Destroyed after frame 2, the target still holds up the waiter in frame 3; the waiter goes on
    // in frame 4.
    GameObject::Destroy(&a.GetGameObject());
    Frame(2);
    const auto goesOn = [&](const char* line) { return std::count(journal.begin(), journal.end(), line); };
    EXPECT_EQ(goesOn("waiter goes on at frame 4"), 1);
    // No frame has run since, so the waiter's line carries the number 4 again.
    b.StartRoutine(WaitFor(journal, RoutineHandle{}));
    EXPECT_EQ(goesOn("waiter goes on at frame 4"), 2) << "an empty handle is over at once";
}

// The handle is a reference because it is assigned only after StartRoutine returns. The first wait
// gives the caller time to do so; stopping before it would use an empty handle.
Routine StopsItself(Owner& o, Journal& j, RoutineHandle& self) {
    Probe probe{&j, "self"};
    co_await NextFrame();
    // A coroutine that is running can't be destroyed under itself, so the stop takes effect at the
    // next co_await: the line below is still noted, "never" is not.
    o.StopRoutine(self);
    j.push_back("still runs until its next wait");
    co_await NextFrame();
    j.push_back("never");
}

TEST_F(Routines, ARoutineMayStopItselfOrDestroyItsObject) {
    Owner& o = MakeOwner();
    RoutineHandle self;
    self = o.StartRoutine(StopsItself(o, journal, self));
    Frame(3);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "never"), 0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "self freed"), 1);

    // The object is destroyed from inside one of its own routines while a sibling is still
    // waiting; the sibling must be freed within the same frame.
    RunNextFrame(&o, [&] { GameObject::Destroy(&o.GetGameObject()); });
    o.StartRoutine(Forever(journal, "sibling"));
    Frame();
    EXPECT_EQ(journal.back(), "sibling freed");
}

TEST_F(Routines, DelayHelpers) {
    Owner& o = MakeOwner();
    Journal calls;
    RunNextFrame(&o, [&] { calls.push_back("next " + std::to_string(Time::FrameCount())); });
    RunAfter(&o, 0.032, [&] { calls.push_back("after " + std::to_string(Time::FrameCount())); });
    // Set after the first RunAfter has begun, yet it slows that wait too: 32 ms at 8 ms per frame
    // end in frame 4, while the unscaled 32 ms end in frame 2.
    Time::SetTimeScale(0.5f);
    RunAfterUnscaled(&o, 0.032, [&] { calls.push_back("unscaled " + std::to_string(Time::FrameCount())); });
    // Left alone it would fire within the five frames run below, so its absence from the calls
    // shows that the stop worked.
    RoutineHandle cancelled = RunAfter(&o, 0.016, [&] { calls.push_back("cancelled"); });
    EnsureRoutineStopped(&o, cancelled);
    EXPECT_FALSE(cancelled.Running());
    EnsureRoutineStopped(&o, cancelled);  // a cleared handle is fine

    // Without an owner nothing is started: the handle is empty and the callback is not called in
    // the frames that follow.
    EXPECT_FALSE(RunNextFrame(nullptr, [&] { calls.push_back("no owner"); }).Running());
    EXPECT_FALSE(RunAfter(nullptr, 0, [&] { calls.push_back("no owner"); }).Running());
    EXPECT_FALSE(RunAfterUnscaled(nullptr, 0, [&] { calls.push_back("no owner"); }).Running());
    Frame(5);
    EXPECT_EQ(calls, (Journal{"next 1", "unscaled 2", "after 4"}));
}

Routine Throws() {
    co_await NextFrame();
    throw std::runtime_error("broken routine");
}

TEST_F(Routines, AnExceptionEndsOnlyThatRoutine) {
    Owner& o = MakeOwner();
    const RoutineHandle bad = o.StartRoutine(Throws());
    const RoutineHandle good = o.StartRoutine(Forever(journal, "good"));
    ErrorCapture capture;
    // The exception is thrown in the first frame. The second shows that the failed routine is not
    // reported again while the other one carries on.
    Frame(2);
    EXPECT_FALSE(bad.Running());
    EXPECT_TRUE(good.Running());
    ASSERT_EQ(capture.lines.size(), 1u);
    EXPECT_NE(capture.lines[0].find("broken routine"), std::string::npos);
}

}  // namespace
}  // namespace tt
