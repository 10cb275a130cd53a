/*
 * Pins down when event handlers are called and when a subscription ends. Subscribing returns a
 * connection that owns the subscription, and the cases release, move, destroy or replace it, also
 * in the middle of a raise. A connection set does the same for many connections and for guarded
 * callbacks, and the last test shows a component's own set ending with the component.
 */
#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "EngineFixture.h"

namespace tt {

TEST(Event, HandlersSubscribedDuringRaiseRunFromTheNextRaise) {
    Event<int> event;
    std::vector<int> seen;
    ScopedConnection late;
    const ScopedConnection first = event.Subscribe([&](int v) {
        seen.push_back(v);
        // The check keeps the second raise from subscribing again. Raise 1 records 1 and adds the
        // handler; raise 2 records 2, then 102.
        if (!late.Connected()) late = event.Subscribe([&](int w) { seen.push_back(100 + w); });
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
}

TEST(Event, AConnectionEndsItsSubscriptionWhenReleasedOrDestroyed) {
    Event<> event;
    int calls = 0;
    {
        const ScopedConnection scoped = event.Subscribe([&] { ++calls; });
        event.Invoke();
    }
    event.Invoke();
    ScopedConnection held = event.Subscribe([&] { ++calls; });
    held.Release();
    held.Release();  // twice is harmless
    event.Invoke();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(event.Count(), 0u);
    EXPECT_FALSE(held.Connected());
}

TEST(Event, MovingAConnectionMovesTheSubscriptionAndAssignmentEndsTheOldOne) {
    Event<> event;
    int a = 0, b = 0;
    ScopedConnection first = event.Subscribe([&] { ++a; });
    ScopedConnection moved = std::move(first);
    EXPECT_FALSE(first.Connected());  // NOLINT(bugprone-use-after-move): a moved-from connection is empty
    EXPECT_TRUE(moved.Connected());
    event.Invoke();
    // Assignment ends the subscription held before, so a stays at 1 and one handler is left.
    moved = event.Subscribe([&] { ++b; });  // the first handler goes
    event.Invoke();
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_EQ(event.Count(), 1u);
}

// Releasing inside a handler changes the handler list while it is being walked. The walk must skip
// the released ones and still reach those behind them.
TEST(Event, AHandlerReleasedDuringARaiseIsNotCalledLaterInThatRaise) {
    Event<> event;
    int self = 0, later = 0;
    ScopedConnection own, next;
    own = event.Subscribe([&] {
        ++self;
        own.Release();  // its own subscription, from inside
        next.Release();
    });
    next = event.Subscribe([&] { ++later; });
    // Subscribed behind the released handler, it shows that the raise goes on past the gap: one
    // call in each of two raises makes 2.
    const ScopedConnection other = event.Subscribe([&] { ++later; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(self, 1);
    EXPECT_EQ(later, 2);  // only the one still connected, once per raise
}

// Neither the event nor the connection has to outlive the other; releasing after the event is gone
// does nothing.
TEST(Event, EitherSideMayGoFirst) {
    ScopedConnection outlives;
    {
        Event<> event;
        outlives = event.Subscribe([] {});
    }
    EXPECT_FALSE(outlives.Connected());
    outlives.Release();

    Event<> event;
    int calls = 0;
    {
        const ScopedConnection gone = event.Subscribe([&] { ++calls; });
    }
    event.Invoke();
    EXPECT_EQ(calls, 0);
}

TEST(Event, ClearDropsEveryHandler) {
    Event<> event;
    int calls = 0;
    ScopedConnection kept = event.Subscribe([&] { ++calls; });
    event.Clear();
    event.Invoke();
    EXPECT_EQ(calls, 0);
    // Releasing a connection whose handler was already cleared must do no harm.
    kept.Release();
}

TEST(ConnectionSet, ReleaseEndsConnectionsAndGuardedCallbacksButTheSetMayBeUsedAgain) {
    Event<> event;
    int handled = 0, guarded = 0;
    ConnectionSet set;
    set.Add(event.Subscribe([&] { ++handled; }));
    const std::function<void(int)> late = set.Guard([&](int n) { guarded += n; });
    event.Invoke();
    late(1);
    set.Release();
    event.Invoke();
    late(10);
    EXPECT_EQ(handled, 1);
    EXPECT_EQ(guarded, 1);

    // Release cuts off only callbacks guarded before it. The earlier one added 1 and its 10 was
    // dropped; this new one adds 100, giving 101.
    const std::function<void()> again = set.Guard([&] { guarded += 100; });
    again();
    EXPECT_EQ(guarded, 101);
}

namespace {
// Counts an event and a late callback through its own connections; says whether it was destroyed.
class Listener : public Component {
public:
    Listener(Event<>& event, int& calls, bool& destroyed)
        : event_(event), calls_(calls), destroyed_(destroyed) {}
    std::function<void()> late;

protected:
    void Awake() override {
        Connections().Add(event_.Subscribe([this] { ++calls_; }));
        late = Connections().Guard([this] { ++calls_; });
    }
    void OnDestroy() override {
        destroyed_ = true;
        // This raise reaches the component's own handler and adds one call, which shows that
        // connections are released after OnDestroy, not before.
        event_.Invoke();  // still connected while OnDestroy runs
    }

private:
    Event<>& event_;
    int& calls_;
    bool& destroyed_;
};

class ComponentConnections : public EngineFixture {};
}  // namespace

TEST_F(ComponentConnections, EndRightAfterOnDestroy) {
    Event<> event;
    int calls = 0;
    bool destroyed = false;
    GameObject* object = GameObject::Create("listener");
    // Awake has already run when AddComponent returns, so late is set. The copy outlives the
    // component, and only its guard keeps a later call from touching a destroyed object.
    const std::function<void()> late = object->AddComponent<Listener>(event, calls, destroyed).late;
    event.Invoke();
    late();
    GameObject::Destroy(object);
    Frame();
    EXPECT_TRUE(destroyed);
    event.Invoke();
    late();
    // One call from the raise, one from late and one from the raise inside OnDestroy; the two
    // calls after the frame add nothing.
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(event.Count(), 0u);
}

}  // namespace tt
