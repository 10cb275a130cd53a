// The notification client against a real bus: a service that is there or not, a notification
// shown and replaced with every field, closing, the server's description, and a service that never
// answers (the call gives up at the timeout).
#include "sdk/notifications/FreedesktopNotifications.h"

#include <gtest/gtest.h>

#include "tests/sdk/NotificationBus.h"

namespace tt {
namespace {

using namespace std::chrono_literals;

class FreedesktopNotificationsTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (bus.Address().empty()) GTEST_SKIP() << "no dbus-daemon on this machine";
    }
    std::unique_ptr<FreedesktopNotifications> Client(std::chrono::milliseconds timeout = 2000ms) {
        std::string error;
        auto client = FreedesktopNotifications::Connect(bus.Address(), timeout, &error);
        EXPECT_TRUE(client) << error;
        return client;
    }
    test::TestBus bus;
};

TEST_F(FreedesktopNotificationsTest, ShowsReplacesAndClosesOnTheService) {
    auto client = Client();
    ASSERT_TRUE(client);
    EXPECT_FALSE(client->ServiceReachable());  // nobody owns the name yet
    EXPECT_FALSE(client->Notify({"Trinket Trove", 0, "", "t", "b"}));
    EXPECT_NE(client->LastError().find("Notify:"), std::string::npos) << client->LastError();

    test::FakeNotificationServer server(bus.Address(), true);
    EXPECT_TRUE(client->ServiceReachable());
    const auto first =
        client->Notify({"Trinket Trove", 0, "icon_league", "The league starts", "Come back", 5000});
    ASSERT_TRUE(first) << client->LastError();
    const auto again = client->Notify({"Trinket Trove", *first, "icon_league", "Still on", "Soon", -1});
    ASSERT_TRUE(again);
    EXPECT_EQ(*again, *first);
    EXPECT_TRUE(client->Close(*first));

    const auto shown = server.Notifications();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[0].appName, "Trinket Trove");
    EXPECT_EQ(shown[0].icon, "icon_league");
    EXPECT_EQ(shown[0].summary, "The league starts");
    EXPECT_EQ(shown[0].body, "Come back");
    EXPECT_EQ(shown[0].replacesId, 0u);
    EXPECT_EQ(shown[0].timeout, 5000);
    EXPECT_EQ(shown[1].replacesId, *first);
    EXPECT_EQ(server.Closed(), std::vector<std::uint32_t>{*first});
    const auto info = client->ServerInformation();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, "fake");
    EXPECT_EQ(info->specVersion, "1.2");
}

TEST_F(FreedesktopNotificationsTest, AServiceThatNeverAnswersIsGivenUpAtTheTimeout) {
    test::FakeNotificationServer server(bus.Address(), false);
    auto client = Client(300ms);
    ASSERT_TRUE(client);
    EXPECT_FALSE(client->Notify({"Trinket Trove", 0, "", "t", "b"}));
    EXPECT_NE(client->LastError().find("Notify"), std::string::npos);
    EXPECT_EQ(server.Notifications().size(), 1u);  // it was asked, and kept silent
}

TEST(FreedesktopNotificationsConnectTest, NoBusAtTheAddressIsAClearError) {
    std::string error;
    EXPECT_FALSE(FreedesktopNotifications::Connect("unix:path=/nonexistent/tt-bus", 500ms, &error));
    EXPECT_NE(error.find("no unix:path=/nonexistent/tt-bus bus"), std::string::npos) << error;
}

}  // namespace
}  // namespace tt
