#include "engine/core/Event.h"

#include <gtest/gtest.h>

#include <vector>

namespace tt {

TEST(Event, HandlersSubscribedDuringRaiseRunFromTheNextRaise) {
    Event<int> event;
    std::vector<int> seen;
    SubscriptionId late = 0;
    event.Subscribe([&](int v) {
        seen.push_back(v);
        if (late == 0) late = event.Subscribe([&](int w) { seen.push_back(100 + w); });
    });
    event.Invoke(1);
    event.Invoke(2);
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 102}));
}

TEST(Event, UnsubscribeInsideHandlerKeepsTheRaiseInProgress) {
    Event<> event;
    int first = 0, second = 0;
    SubscriptionId a = 0;
    a = event.Subscribe([&] {
        ++first;
        event.Unsubscribe(a);
    });
    event.Subscribe([&] { ++second; });
    event.Invoke();
    event.Invoke();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 2);
    event.Unsubscribe(12345);  // unknown ids are harmless
    EXPECT_EQ(event.Count(), 1u);
}

}  // namespace tt
