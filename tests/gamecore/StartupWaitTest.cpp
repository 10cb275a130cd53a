// The start-up never waits for ever: each service has its own time-out, in fixed steps of time.
#include <gtest/gtest.h>

#include <vector>

#include "gamecore/data/loader/StartupWait.h"
#include "tests/gamecore/RemoteTestSupport.h"

namespace tt {
namespace {

using Service = StartupWait::Service;

// Texts and Time answer at once; otherwise their own 500 ms would have run out by the update at
// 999 and givenUp would not be empty there. The limit is inclusive: after Start(0) the remote
// configuration is still awaited at 999 and is given up at exactly 1000, in the same update that
// reports the wait as over.
TEST(StartupWait, ServiceThatNeverAnswersIsGivenUpAfterItsOwnTimeOut) {
    StartupWait wait({.remoteConfigMs = 1000, .textsMs = 500, .timeMs = 500});
    std::vector<Service> givenUp;
    ConnectionSet connections;
    connections.Add(wait.onTimedOut.Subscribe([&](Service s) { givenUp.push_back(s); }));
    testing_support::LogLines log;
    wait.Start(0);
    wait.MarkReady(Service::Texts);
    wait.MarkReady(Service::Time);
    EXPECT_FALSE(wait.Update(999));
    EXPECT_TRUE(givenUp.empty());
    EXPECT_TRUE(wait.Update(1000));
    EXPECT_EQ(givenUp, std::vector<Service>{Service::RemoteConfig});
    EXPECT_TRUE(wait.HasTimedOut(Service::RemoteConfig));
    EXPECT_FALSE(wait.HasTimedOut(Service::Texts));
    EXPECT_EQ(
        log.Count(log::Level::Warning, {"remote configuration did not answer within 1000 ms", "packaged"}),
        1);

    // A late answer changes nothing and nothing is given up twice.
    wait.MarkReady(Service::RemoteConfig);
    EXPECT_TRUE(wait.Update(5000));
    EXPECT_TRUE(wait.HasTimedOut(Service::RemoteConfig));
    EXPECT_EQ(givenUp.size(), 1u);
}

// The answers alone end the wait: the update comes at the same 100 ms as Start, so no time has
// passed in which a time-out could play a part.
TEST(StartupWait, AnswersBeforeTheTimeOutsNeedNoWaiting) {
    StartupWait wait;
    ConnectionSet connections;
    connections.Add(wait.onTimedOut.Subscribe([](Service) { FAIL() << "nothing times out"; }));
    wait.Start(100);
    for (Service s : {Service::RemoteConfig, Service::Texts, Service::Time}) wait.MarkReady(s);
    EXPECT_TRUE(wait.Update(100));
}

TEST(StartupWait, EveryServiceCanTimeOutInTheSameStep) {
    StartupWait wait({.remoteConfigMs = 10, .textsMs = 10, .timeMs = 10});
    int givenUp = 0;
    ConnectionSet connections;
    connections.Add(wait.onTimedOut.Subscribe([&](Service) { ++givenUp; }));
    EXPECT_FALSE(wait.Update(0));  // the first update starts the clock
    // The return value already counts the services given up in this same step, and each of the
    // three raises its own notification.
    EXPECT_TRUE(wait.Update(10));
    EXPECT_EQ(givenUp, 3);
}

}  // namespace
}  // namespace tt
