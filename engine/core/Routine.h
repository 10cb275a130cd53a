#pragma once
// Waiting routines: C++20 coroutines owned by a component and advanced once per frame, after
// Update and before LateUpdate.
//
//   Routine Blink() {
//       for (;;) { Toggle(); co_await Seconds(0.5f); }
//   }
//   RoutineHandle h = StartRoutine(Blink());
//
// A routine runs at once up to its first co_await. Every wait (NextFrame, Seconds,
// SecondsRealtime, Until) lasts at least until the next frame. co_await of another Routine runs
// it as a child of this one (stopped with it) and continues when it ends; co_await of a
// RoutineHandle waits until that routine ends or is stopped. A routine dies with its component
// and when its object is deactivated; disabling only the component does not stop it.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace tt {

class Component;
struct RoutineState;

class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    Routine(Routine&& other) noexcept;
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    // A routine that was never started is simply dropped.
    ~Routine();

    // Gives up ownership of the coroutine (the scheduler takes it).
    Handle Release();

private:
    explicit Routine(Handle handle) : handle_(handle) {}
    Handle handle_;
};

// Refers to a started routine without owning it; safe to keep after the routine has ended.
class RoutineHandle {
public:
    RoutineHandle() = default;
    // True while the routine exists and has neither finished nor been stopped.
    bool Running() const;
    explicit operator bool() const { return Running(); }
    void Reset() { state_.reset(); }

private:
    friend struct Routine::promise_type;
    friend class Component;
    friend class RoutineScheduler;
    explicit RoutineHandle(std::weak_ptr<RoutineState> state) : state_(std::move(state)) {}
    std::weak_ptr<RoutineState> state_;
};

// The waits. Use them as `co_await NextFrame();` inside a Routine.
struct NextFrame {};
struct Seconds {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
};
struct SecondsRealtime {
    explicit SecondsRealtime(double s) : seconds(s) {}
    double seconds;
};
// A wait for a condition, checked once per frame. Write it as a named variable and co_await that
// (`Until arrived([answer] { ... }); co_await arrived;`): GCC 12 destroys a lambda written inside
// the co_await expression twice, releasing what it captured once too often (a captured shared_ptr is
// then used after it was freed). co_await of an unnamed Until does not compile for that reason.
struct Until {
    explicit Until(std::function<bool()> p) : predicate(std::move(p)) {}
    std::function<bool()> predicate;
};

// What a suspended routine waits for; checked once per frame.
struct RoutineWait {
    enum class Kind { Frame, Scaled, Realtime, Condition, Other };
    Kind kind = Kind::Frame;
    std::int64_t frame = 0;  // the frame in which the wait began
    double until = 0;        // seconds, for Scaled and Realtime
    std::function<bool()> predicate;
    std::weak_ptr<RoutineState> other;  // for Other
};

struct Routine::promise_type {
    RoutineState* state = nullptr;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();

    struct WaitAwaiter {
        promise_type* promise;
        RoutineWait wait;
        bool await_ready() const noexcept { return false; }
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };
    struct OtherAwaiter {
        promise_type* promise;
        std::weak_ptr<RoutineState> other;
        bool await_ready() const noexcept;
        void await_suspend(Handle) noexcept;
        void await_resume() const noexcept {}
    };

    WaitAwaiter await_transform(NextFrame);
    WaitAwaiter await_transform(Seconds);
    WaitAwaiter await_transform(SecondsRealtime);
    // The condition moves into the wait: the Until is left empty. See Until for the deleted one.
    WaitAwaiter await_transform(Until& until);
    WaitAwaiter await_transform(Until&& until) = delete;
    OtherAwaiter await_transform(const RoutineHandle& handle);
    OtherAwaiter await_transform(Routine child);
};

// The running routines of every component, in the order they were started.
class RoutineScheduler {
public:
    // Resumes every routine whose wait is over. Routines started during the tick first run at once
    // (to their first wait) and are checked from the next tick on.
    static void Tick();
    static std::size_t RunningCount();

    // Used by Component.
    static RoutineHandle Start(Component& owner, Routine routine);
    static void Stop(const std::shared_ptr<RoutineState>& state);
    static void Stop(const RoutineHandle& handle) { Stop(handle.state_.lock()); }

private:
    static void Resume(const std::shared_ptr<RoutineState>& state);
    static void Finish(const std::shared_ptr<RoutineState>& state);
};

// Helpers that sit on top of StartRoutine. Nothing starts when the component is null (or its object
// is inactive); the returned handle is then empty. Each dies with its component.
RoutineHandle RunNextFrame(Component* component, std::function<void()> action);
// Waits that many seconds of scaled time, then runs the action.
RoutineHandle RunAfter(Component* component, double seconds, std::function<void()> action);
// Waits that many seconds of real time, then runs the action.
RoutineHandle RunAfterUnscaled(Component* component, double seconds, std::function<void()> action);
// Stops the routine if it still runs and clears the handle.
void EnsureRoutineStopped(Component* component, RoutineHandle& handle);

}  // namespace tt
