/*
 * Runs coroutines on behalf of components. Start moves a coroutine frame into a shared
 * RoutineState, enters it in the owner's list and in a global list of weak references, and resumes
 * it up to its first wait. Each co_await passes through an await_transform overload, and a routine
 * that suspends leaves a RoutineWait in its state. Tick checks those waits in start order and
 * resumes the routines that are due. When a routine returns, Resume finishes it and continues the
 * ones awaiting it. Nothing is locked, so all calls belong on one thread.
 */
#include "engine/core/Routine.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace tt {

// The record of one started routine. It owns the coroutine frame through handle, while the promise
// points back here without owning, so the state has to outlive every resume. Other routines refer
// to it weakly.
struct RoutineState : std::enable_shared_from_this<RoutineState> {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineWait wait;
    bool running = false;               // inside resume() right now
    bool stopRequested = false;         // stopped while running: it goes at its next wait
    bool finished = false;              // returned or stopped; the frame is gone
    std::weak_ptr<RoutineState> child;  // the routine it runs through co_await Routine
    // Routines suspended on this one. Resume continues them when this routine returns; if it is
    // stopped while suspended, they find out through IsOver at a tick.
    std::vector<std::weak_ptr<RoutineState>> waiters;

    ~RoutineState() {
        if (handle) handle.destroy();
    }
};

namespace {

// A wait of s seconds ends once the clock is within a microsecond of its end, so that 0.048 s at
// 16 ms steps is three frames, not four because of rounding.
constexpr double kTimeTolerance = 1e-6;

// The entries are weak, so this list keeps no routine alive; the owner's routines_ does that. Tick
// removes dead entries.
std::vector<std::weak_ptr<RoutineState>>& All() {
    static std::vector<std::weak_ptr<RoutineState>> all;
    return all;
}

bool OwnerCanRun(const RoutineState& s) {
    return s.owner && !s.owner->IsBeingDestroyed() && s.owner->GetGameObject().ActiveInHierarchy();
}

bool IsOver(const std::weak_ptr<RoutineState>& other) {
    const auto s = other.lock();
    // An expired or empty reference counts as over, so awaiting a handle to nothing goes straight
    // on.
    return !s || s->finished;
}

bool WaitIsOver(const RoutineWait& w) {
    // A wait begun in frame 10 cannot end before frame 11, even one of zero seconds. Tested first
    // below, it also keeps a predicate from being called in the frame its wait began.
    const bool nextFrame = Time::FrameCount() > w.frame;
    switch (w.kind) {
        case RoutineWait::Kind::Frame:
            return nextFrame;
        case RoutineWait::Kind::Scaled:
            return nextFrame && Time::TimeSinceStart() + kTimeTolerance >= w.until;
        case RoutineWait::Kind::Realtime:
            return nextFrame && Time::RealtimeSinceStartup() + kTimeTolerance >= w.until;
        case RoutineWait::Kind::Condition:
            return nextFrame && w.predicate();
        case RoutineWait::Kind::Other:
            return IsOver(w.other);
    }
    return true;
}

std::string OwnerPath(const RoutineState* s) {
    return s && s->owner ? s->owner->GetGameObject().Path() : std::string("?");
}

}  // namespace

// --- Routine -----------------------------------------------------------------------------------

Routine::Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, nullptr)) {}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        if (handle_) handle_.destroy();
        handle_ = std::exchange(other.handle_, nullptr);
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

Routine::Handle Routine::Release() {
    return std::exchange(handle_, nullptr);
}

bool RoutineHandle::Running() const {
    const auto s = state_.lock();
    // A routine stopped from within its own call reads as not running at once, although its frame
    // goes on to its next wait.
    return s && !s->finished && !s->stopRequested;
}

// Runs inside the coroutine's own catch handler, so the bare throw raises the current exception
// again to read its text. Returning normally takes the coroutine to its final suspend point: a
// failed routine ends like one that returned, and its waiters continue.
void Routine::promise_type::unhandled_exception() {
    std::string what = "unknown error";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    log::Error("a routine on \"{}\" stopped: {}", OwnerPath(state), what);
}

void Routine::promise_type::WaitAwaiter::await_suspend(Handle) noexcept {
    promise->state->wait = std::move(wait);
}

bool Routine::promise_type::OtherAwaiter::await_ready() const noexcept {
    return IsOver(other);
}

void Routine::promise_type::OtherAwaiter::await_suspend(Handle) noexcept {
    RoutineState& s = *promise->state;
    // Waits in two ways: the entry in waiters lets it go on in the frame the target returns, and
    // the stored Other wait lets Tick resume it when the target was stopped.
    s.wait = RoutineWait{RoutineWait::Kind::Other, Time::FrameCount(), 0, nullptr, other};
    if (const auto target = other.lock()) target->waiters.push_back(s.weak_from_this());
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(NextFrame) {
    return {this, RoutineWait{RoutineWait::Kind::Frame, Time::FrameCount(), 0, nullptr, {}}};
}

// The end is fixed at the co_await: at clock 2.0, a wait of 0.5 s is due at 2.5. A late resume
// therefore pushes back the waits that follow it.
Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Seconds s) {
    return {
        this,
        RoutineWait{
            RoutineWait::Kind::Scaled, Time::FrameCount(), Time::TimeSinceStart() + s.seconds, nullptr, {}}};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(SecondsRealtime s) {
    return {this, RoutineWait{RoutineWait::Kind::Realtime,
                              Time::FrameCount(),
                              Time::RealtimeSinceStartup() + s.seconds,
                              nullptr,
                              {}}};
}

Routine::promise_type::WaitAwaiter Routine::promise_type::await_transform(Until& until) {
    return {this,
            RoutineWait{RoutineWait::Kind::Condition, Time::FrameCount(), 0, std::move(until.predicate), {}}};
}

Routine::promise_type::OtherAwaiter Routine::promise_type::await_transform(const RoutineHandle& handle) {
    return {this, handle.state_};
}

// Start runs the child up to its first wait before this returns. A child that has already ended,
// or that Start refused, makes await_ready true, so the parent goes on without suspending.
Routine::promise_type::OtherAwaiter Routine::promise_type::await_transform(Routine child) {
    // The child belongs to the same component and is stopped with this routine.
    const RoutineHandle started = RoutineScheduler::Start(*state->owner, std::move(child));
    state->child = started.state_;
    return {this, started.state_};
}

// --- RoutineScheduler --------------------------------------------------------------------------

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
    // A refused routine still owns its frame, which goes when the parameter is destroyed.
    if (owner.IsBeingDestroyed() || !owner.GetGameObject().ActiveInHierarchy()) {
        log::Warning("a routine cannot start on \"{}\": the object is {}", owner.GetGameObject().Path(),
                     owner.IsBeingDestroyed() ? "being destroyed" : "inactive");
        return {};
    }
    auto state = std::make_shared<RoutineState>();
    state->handle = routine.Release();
    // Has to precede the first resume, since await_transform and unhandled_exception reach the
    // state through the promise.
    state->handle.promise().state = state.get();
    state->owner = &owner;
    // Listed before Resume, because a routine that never waits is finished inside that call and
    // Finish takes it out of this list.
    owner.routines_.push_back(state);
    All().push_back(state);
    Resume(state);
    return RoutineHandle(state);
}

void RoutineScheduler::Resume(const std::shared_ptr<RoutineState>& s) {
    // Marks the frame as being on the stack, so that Stop does not destroy it and Tick does not
    // resume it again.
    s->running = true;
    s->handle.resume();
    s->running = false;
    if (s->handle.done()) {
        Finish(s);
        // Whoever waited for it goes on in the same frame, as after a call.
        const auto waiters = std::move(s->waiters);
        for (const auto& w : waiters) {
            const auto waiter = w.lock();
            if (!waiter || waiter->finished || waiter->running || !OwnerCanRun(*waiter)) continue;
            // Only a routine still waiting for s is resumed; one that has gone on to another wait
            // keeps that wait.
            if (waiter->wait.kind == RoutineWait::Kind::Other && waiter->wait.other.lock() == s)
                Resume(waiter);
        }
    } else if (s->stopRequested) {
        // The frame is suspended now, so the stop put off while it ran can be carried out.
        Stop(s);
    }
}

void RoutineScheduler::Finish(const std::shared_ptr<RoutineState>& s) {
    // Set before the frame goes, so a local's destructor that stops this same routine finds
    // nothing left to do.
    s->finished = true;
    if (s->handle) {
        // Destroying the frame runs the destructors of the routine's locals.
        auto handle = std::exchange(s->handle, nullptr);
        handle.destroy();
    }
    // This may drop the owner's last strong reference, so the caller must hold one of its own.
    if (s->owner) std::erase(s->owner->routines_, s);
}

// Stops children first: if A awaits child B and B awaits child C, they end in the order C, B, A.
// Null and finished routines are ignored, so repeated calls do no harm.
void RoutineScheduler::Stop(const std::shared_ptr<RoutineState>& s) {
    if (!s || s->finished) return;
    if (const auto child = s->child.lock()) Stop(child);
    if (s->running) {
        // Its frame is on the stack; it goes when it next waits.
        s->stopRequested = true;
        return;
    }
    const auto keep = s;  // the owner's list may hold the last reference
    Finish(keep);
}

void RoutineScheduler::Tick() {
    // A copy, because a resumed routine may start others, which appends to All() and can move its
    // storage.
    const std::vector<std::weak_ptr<RoutineState>> snapshot = All();
    for (const auto& w : snapshot) {
        const auto s = w.lock();
        if (!s || s->finished || s->running || !OwnerCanRun(*s)) continue;
        bool over = false;
        try {
            // The predicate runs outside the coroutine, so what it throws does not reach
            // unhandled_exception and is handled here.
            over = WaitIsOver(s->wait);
        } catch (const std::exception& e) {
            log::Error("a routine on \"{}\" stopped: its wait condition failed: {}", OwnerPath(s.get()),
                       e.what());
            Stop(s);
            continue;
        }
        if (over) Resume(s);
    }
    // Routines that ended stay listed until this point, which is why RunningCount checks each
    // entry.
    std::erase_if(All(), [](const std::weak_ptr<RoutineState>& w) {
        const auto s = w.lock();
        return !s || s->finished;
    });
}

std::size_t RoutineScheduler::RunningCount() {
    std::size_t count = 0;
    for (const auto& w : All()) {
        const auto s = w.lock();
        if (s && !s->finished) ++count;
    }
    return count;
}

// --- Helpers -----------------------------------------------------------------------------------

namespace {

// The action is taken by value so that the coroutine frame holds it through the wait; a reference
// would outlive the caller's argument.
Routine CallAfterFrame(std::function<void()> action) {
    co_await NextFrame();
    action();
}

Routine CallAfterSeconds(double seconds, std::function<void()> action) {
    co_await Seconds(seconds);
    action();
}

Routine CallAfterRealSeconds(double seconds, std::function<void()> action) {
    co_await SecondsRealtime(seconds);
    action();
}

}  // namespace

RoutineHandle RunNextFrame(Component* component, std::function<void()> action) {
    if (!component) return {};
    return component->StartRoutine(CallAfterFrame(std::move(action)));
}

RoutineHandle RunAfter(Component* component, double seconds, std::function<void()> action) {
    if (!component) return {};
    return component->StartRoutine(CallAfterSeconds(seconds, std::move(action)));
}

RoutineHandle RunAfterUnscaled(Component* component, double seconds, std::function<void()> action) {
    if (!component) return {};
    return component->StartRoutine(CallAfterRealSeconds(seconds, std::move(action)));
}

void EnsureRoutineStopped(Component*, RoutineHandle& handle) {
    // The routine knows its owner, so a missing component does not keep it running.
    RoutineScheduler::Stop(handle);
    handle.Reset();
}

}  // namespace tt
