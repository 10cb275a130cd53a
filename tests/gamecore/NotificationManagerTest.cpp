// Local notifications: the conditions of each kind, the quiet hours and firing times as tables, and
// the desktop manager against a real bus: the refusals it logs, a notification scheduled, shown
// when due and replaced by the next of its kind, and everything cleared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "gamecore/data/MainGameData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/MainGameEntity.h"
#include "gamecore/model/notifications/NotificationEntity.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "gamecore/saves/SaveWorker.h"
#include "gamecore/util/notifications/NotificationsManagerDesktop.h"
#include "tests/engine/EngineFixture.h"
#include "tests/gamecore/KernelTestSupport.h"
#include "tests/sdk/NotificationBus.h"

namespace tt {
namespace {

using Facts = NotificationManager::Facts;
constexpr EnumID kLeagueStart{1000};
constexpr EnumID kLeagueEnd{1001};
// Not one of the league kinds, so its conditions and delay come from the worker.
constexpr EnumID kGameKind{2000};

// Answers with whatever the test has put in its fields. The seconds are a delay counted from now,
// before any shift for the quiet hours.
struct Worker final : INotificationWorker {
    bool ConditionMet(const NotificationPropertiesSet&) override { return met; }
    std::int64_t CalculateTime(const NotificationPropertiesSet&) override { return seconds; }
    bool met = true;
    std::int64_t seconds = 0;
};

// The title and description are text keys, not the words shown. The bus test below sees the title
// in its localised form.
NotificationPropertiesSet Kind(EnumID id) {
    return {id, 60, "notif_league_end_title", "notif_league_end_desc", "icon_league"};
}

TEST(NotificationRulesTest, EachKindHasItsConditions) {
    Worker yes, no;
    no.met = false;
    struct Case {
        EnumID kind;
        Facts facts;
        INotificationWorker* worker;
        bool met;
        const char* why;
    };
    // Three days played, a league at level 5 and a player at level 6, so both league kinds pass.
    // The variants below start from this and spoil one condition each.
    const Facts ready{3, true, 5, 0, true, 6, 6};
    Facts twoDays = ready;
    twoDays.daysPlayed = 2;
    Facts atOpening = ready;
    // Both level values are moved to the league's level, so the same variant serves the start kind
    // and the end kind.
    atOpening.levelIndex = 5;
    atOpening.levelUpgrade = 5;
    Facts noLeague = ready;
    noLeague.hasLeague = false;
    Facts noProgress = ready;
    noProgress.hasProgress = false;
    // The league kinds are decided by the facts alone and pass with a null worker. The game kind
    // depends on the worker and is refused when there is none.
    const Case cases[] = {
        {kLeagueStart, ready, nullptr, true, "played 3 days, past the league's level"},
        {kLeagueStart, twoDays, nullptr, false, "played only 2 days"},
        {kLeagueStart, atOpening, nullptr, false, "at the league's level, not past it"},
        {kLeagueStart, noLeague, nullptr, false, "no league"},
        {kLeagueEnd, ready, nullptr, true, "upgraded past the league's level"},
        {kLeagueEnd, twoDays, nullptr, true, "days do not matter"},
        {kLeagueEnd, atOpening, nullptr, false, "upgraded only to the league's level"},
        {kLeagueEnd, noProgress, nullptr, false, "no progression"},
        {kGameKind, ready, nullptr, false, "another kind without a worker"},
        {kGameKind, ready, &yes, true, "the worker agrees"},
        {kGameKind, ready, &no, false, "the worker refuses"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(NotificationManager::ConditionsAreMet(Kind(c.kind), c.facts, c.worker), c.met) << c.why;
}

TEST(NotificationRulesTest, QuietHoursMoveTheFiringToTheMorning) {
    // The quiet hours run from 22:00 until 08:00, and the delay is the number of whole hours left
    // until 8. At 23 that is 1 + 8 = 9, at 5 it is 3. Hours 21 and 8 are the nearest ones outside
    // and add nothing.
    const std::pair<int, int> hoursAdded[] = {{0, 8},  {5, 3},  {7, 1},   {8, 0}, {9, 0},
                                              {12, 0}, {21, 0}, {22, 10}, {23, 9}};
    for (const auto& [hour, added] : hoursAdded)
        EXPECT_EQ(NotificationManager::QuietHoursDelay(hour), added * 3600) << "at " << hour << ":00";
}

// A manager on a test player: settings and notification entities, a clock on UTC.
class NotificationManagerTest : public EngineFixture {
protected:
    // Gives a new player just the settings and the notification records. There is no league
    // entity, and the tests below count on that when a league kind is refused or takes its
    // record's own delay.
    struct Generator final : IDefaultPlayerStateGenerator {
        explicit Generator(MainGameData& d) : gameData(d) {}
        void Generate(GamePlayer& newPlayer) override {
            // The save worker writes to a fresh disk in memory, so nothing carries over from one
            // test to the next.
            newPlayer.InitSaveWorker(std::make_unique<SaveWorker>(
                std::make_unique<test::PassThroughEncoder>(),
                std::make_unique<test::MemoryFileWorker>(std::make_shared<test::MemoryDisk>(), "pl")));
            newPlayer.AddEntity(std::make_unique<SettingsEntity>());
            auto notifications = std::make_unique<NotificationEntity>();
            // The data goes in before the entity is moved into the player, because the local
            // pointer is empty afterwards.
            notifications->InjectData(*gameData.GetNotificationData());
            newPlayer.AddEntity(std::move(notifications));
        }
        MainGameData& gameData;
    };

    void SetUp() override {
        EngineFixture::SetUp();
        // The data must be loaded before the player is made, since the generator reads the
        // notification records from it.
        data.Load(MainGameData::PackagedDataDir());
        player = std::make_unique<GamePlayer>(generator, clockEntity);
        settings = &player->GetOneEntity<SettingsEntity>();
        // Warnings alone are kept. The manager also reports its successes at this level, such as
        // the permission found and a notification scheduled, so the tests can look for both
        // outcomes in one list.
        sink = log::AddSink([this](log::Level level, std::string_view line) {
            if (level == log::Level::Warning) warnings.emplace_back(line);
        });
        // A borrowed pointer: the component is held by its game object, not by this fixture.
        manager = &GameObject::Create("Notifications")->AddComponent<NotificationsManagerDesktop>();
        manager->Init(player.get(), &data);
        manager->SetWorker(&worker);
        NotificationManager::Clock utc;
        // The clock reads the fixture's field at each call, so a test moves time by assigning to
        // it.
        utc.nowSeconds = [this] { return now; };
        // The hour is taken straight from the seconds, in UTC, so the quiet hours fall the same
        // way whatever time zone the machine is set to.
        utc.localHour = [](std::int64_t t) { return static_cast<int>((t / 3600) % 24); };
        manager->SetClock(utc);
    }
    void TearDown() override {
        // The sink captures this fixture, so it has to be removed before the fixture is destroyed.
        log::RemoveSink(sink);
        EngineFixture::TearDown();
    }
    void Load(const std::string& address) {
        // The address is set before the routine starts, so that the load connects to the test's
        // bus. Loading runs as a routine, and the frames give it time to finish before the caller
        // checks the outcome.
        manager->SetBusAddress(address);
        manager->StartRoutine(manager->Load());
        Frame(3);
    }
    // Searches everything logged since SetUp. The list is not emptied between steps, so a message
    // that appeared earlier in the test still matches.
    bool Warned(const std::string& text) const {
        for (const std::string& line : warnings)
            if (line.find(text) != std::string::npos) return true;
        return false;
    }
    // Seconds since day 0, so At(100, 12, 0) is 2412 hours, or 8683200. Day 100 has no meaning
    // beyond leaving room on both sides.
    static std::int64_t At(int day, int hour, int minute) { return ((day * 24 + hour) * 60 + minute) * 60; }

    // Declared first, so the fake time is installed before the members below are built and removed
    // after they are destroyed.
    test::ClockScope clock;
    MainGameData data;
    // Holds a reference to the data, which is therefore declared before it.
    Generator generator{data};
    MainGameEntity clockEntity;
    std::unique_ptr<GamePlayer> player;
    SettingsEntity* settings = nullptr;
    NotificationsManagerDesktop* manager = nullptr;
    Worker worker;
    std::int64_t now = At(100, 12, 0);
    std::vector<std::string> warnings;
    int sink = 0;
};

TEST_F(NotificationManagerTest, FiringTimesKeepOutOfTheQuietHours) {
    Load("unix:path=/nonexistent/tt-bus");  // the rules do not need the bus
    struct Case {
        std::int64_t now, delay, firesAt;
        const char* what;
    };
    // The shift depends on the hour of firing, not the hour of sending, and keeps the minutes.
    // 12:00 plus 10:15 is 22:15, hour 22 adds 10 hours, and the result is 08:15 the next day.
    const Case cases[] = {
        {At(100, 12, 0), 10 * 3600 + 15 * 60, At(101, 8, 15), "a league ending at 22:15 fires at 08:15"},
        {At(100, 8, 0), 30 * 60, At(100, 8, 30), "08:30 stays"},
        {At(100, 20, 0), 3 * 3600 + 40 * 60, At(101, 8, 40), "23:40 moves to 08:40 the next day"},
        {At(100, 3, 0), 2 * 3600 + 10 * 60, At(100, 8, 10), "05:10 moves to 08:10"},
        {At(100, 12, 0), 0, At(100, 12, 0), "now, in the day"},
    };
    for (const Case& c : cases) {
        now = c.now;
        worker.seconds = c.delay;
        // The returned value is a delay that already includes the shift, so adding the current
        // time gives the moment of firing.
        EXPECT_EQ(now + manager->CalculateTime(Kind(kGameKind)), c.firesAt) << c.what;
    }
    // Without a league entity the league's kinds take the record's own delay (3600 s for the end).
    now = At(100, 12, 0);
    // An hour after noon is 13:00, outside the quiet hours, so the record's delay comes back
    // unchanged.
    EXPECT_EQ(manager->CalculateTime(manager->GetNotification(kLeagueEnd)), 3600);
}

TEST_F(NotificationManagerTest, WithoutAServiceOrWithTheSwitchOffNothingIsSent) {
    Load("unix:path=/nonexistent/tt-bus");
    // Loading completes even when the bus cannot be reached. Only the permission is missing.
    EXPECT_TRUE(manager->IsInited());
    EXPECT_TRUE(Warned("Has Permission false"));
    EXPECT_FALSE(manager->CanSendNotification());
    manager->SendNotification(Kind(kGameKind));
    EXPECT_TRUE(Warned("Notification warning: SendNotification: cannot send"));
    // The refused notification is dropped, not kept for a later attempt.
    EXPECT_TRUE(manager->Scheduled().empty());
}

TEST_F(NotificationManagerTest, ANotificationIsShownWhenDueAndReplacedByTheNextOfItsKind) {
    test::TestBus bus;
    if (bus.Address().empty()) GTEST_SKIP() << "no dbus-daemon on this machine";
    // The service must be on the bus before Load, which is when the manager looks for permission.
    test::FakeNotificationServer server(bus.Address(), true);
    Load(bus.Address());
    ASSERT_TRUE(Warned("Has Permission true"));
    ASSERT_TRUE(manager->CanSendNotification());

    // The player's switch blocks sending even though the service is there. It is turned on again
    // so that the rest of the test can send.
    settings->UpdateNotification(false);
    manager->SendNotification(Kind(kGameKind));
    EXPECT_TRUE(Warned("Notification warning: SendNotification: cannot send"));
    settings->UpdateNotification(true);

    manager->SendNotification(manager->GetNotification(kLeagueEnd));  // no league on this player
    EXPECT_TRUE(Warned("Notification warning: conditions are not met for 1001"));

    worker.seconds = 600;
    manager->SendNotification(Kind(kGameKind));
    EXPECT_TRUE(Warned("Notification 2000 sheduled at "));
    EXPECT_TRUE(Warned("updated - False"));
    // The same kind sent twice overwrites its entry. The log tells the two cases apart, and one
    // entry remains.
    manager->SendNotification(Kind(kGameKind));
    EXPECT_TRUE(Warned("updated - True"));
    ASSERT_EQ(manager->Scheduled().size(), 1u);
    // Entries are keyed by the numeric kind and hold the absolute second of firing. 12:10 is in
    // the day, so nothing is added to the 600 seconds.
    EXPECT_EQ(manager->Scheduled().at(2000), now + 600);

    Frame();
    EXPECT_TRUE(server.Notifications().empty());  // not due yet
    // Lands exactly on the scheduled second, which already counts as due when the next frame runs.
    now += 600;
    Frame();
    auto shown = server.Notifications();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].appName, "Trinket Trove");
    EXPECT_EQ(shown[0].summary, "The league ends soon");  // the localised title
    EXPECT_EQ(shown[0].icon, "icon_league");
    // Zero tells the service that no earlier notification is to be replaced.
    EXPECT_EQ(shown[0].replacesId, 0u);
    EXPECT_TRUE(manager->Scheduled().empty());

    // With no delay the notification is due at once, but it is still shown by the next frame and
    // not inside SendNotification.
    worker.seconds = 0;
    manager->SendNotification(Kind(kGameKind));
    Frame();
    shown = server.Notifications();
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_EQ(shown[1].replacesId, 1u);  // the one shown before

    manager->ClearNotifications();
    // The replacement took over the id of the first one, so clearing closes a single id although
    // two were sent.
    EXPECT_EQ(server.Closed(), std::vector<std::uint32_t>{1u});
}

// The settings screen's question: is there a notification service on the session bus?
TEST(NotificationPermissionTest, PermissionMeansAServiceOnTheSessionBus) {
    test::TestBus bus;
    if (bus.Address().empty()) GTEST_SKIP() << "no dbus-daemon on this machine";
    const char* before = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // Copied because the pointer from getenv may no longer be valid once the variable is changed.
    // The pointer is used later only to tell whether the variable was set at all.
    const std::string saved = before ? before : "";
    setenv("DBUS_SESSION_BUS_ADDRESS", bus.Address().c_str(), 1);
    const bool withoutService = NotificationManager::HasPermission();
    bool withService = false;
    {
        // The service exists only inside this block, so the bus is the same for the first two
        // answers and just the service differs.
        test::FakeNotificationServer server(bus.Address(), true);
        withService = NotificationManager::HasPermission();
    }
    setenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=/nonexistent/tt-bus", 1);
    const bool withoutBus = NotificationManager::HasPermission();
    // The environment belongs to the whole process, so it is put back before the answers are
    // checked, and a variable that was not set is removed rather than left empty.
    if (before)
        setenv("DBUS_SESSION_BUS_ADDRESS", saved.c_str(), 1);
    else
        unsetenv("DBUS_SESSION_BUS_ADDRESS");
    EXPECT_FALSE(withoutService);
    EXPECT_TRUE(withService);
    EXPECT_FALSE(withoutBus);
}

}  // namespace
}  // namespace tt
