#pragma once
// Local notifications that bring the player back (a league starts or ends): which may be sent,
// when they fire, and the quiet hours. A platform's manager derives from this one and delivers
// them. Notifications are identified by their kind, so at most one per kind is scheduled.
//
// The game scene creates no manager: scheduling is for the framework's users. The two static
// operations (may the game notify, open the system's notification settings) serve the settings
// screen.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "gamecore/data/NotificationPropertiesSet.h"

namespace tt {

class GamePlayer;
class LocaleData;
class MainGameData;
class NotificationEntity;
class SettingsEntity;

// Kinds of the "notification" category.
enum class NotificationTypeCore : std::int32_t { LeagueStart = 1000, LeagueEnd = 1001 };

// The game's own kinds: whether one may be sent, and in how many seconds it fires.
class INotificationWorker {
public:
    virtual ~INotificationWorker() = default;
    virtual bool ConditionMet(const NotificationPropertiesSet& notification) = 0;
    virtual std::int64_t CalculateTime(const NotificationPropertiesSet& notification) = 0;
};

class NotificationManager : public Component {
public:
    // What the rules look at, gathered from the player's entities.
    struct Facts {
        std::int64_t daysPlayed = 0;  // days since the installation
        bool hasLeague = false;
        int leagueLevelOpen = 0;  // the level from which the league opens
        std::int64_t leagueLeftSeconds = 0;
        bool hasProgress = false;
        int levelIndex = 0;
        int levelUpgrade = 0;
    };
    // The device's clock: now in Unix seconds, and the local hour (0-23) of a moment.
    struct Clock {
        std::function<std::int64_t()> nowSeconds;
        std::function<int(std::int64_t)> localHour;
        static Clock System();
    };

    // Raised when a permission check gives another answer than the one before.
    static Event<bool> PermissionUpdated;
    // A notification service is reachable (the desktop's session bus has one).
    static bool HasPermission();
    // Opens the system's notification settings; false when this system has none to open.
    static bool OpenNotificationSettings();

    // The rules, as pure functions of the facts.
    static bool ConditionsAreMet(const NotificationPropertiesSet& notification, const Facts& facts,
                                 INotificationWorker* worker);
    // Seconds to add so that a notification due at `localHour` fires after 08:00 and before 22:00
    // (minutes kept): 05:10 fires at 08:10, 23:40 at 08:40 the next day.
    static std::int64_t QuietHoursDelay(int localHour);

    void Init(GamePlayer* lordPlayer, MainGameData* data);
    void SetWorker(INotificationWorker* worker) { worker_ = worker; }
    void SetClock(Clock clock) { clock_ = std::move(clock); }

    // Takes the player's notification and settings entities (one frame); a platform goes on to
    // check the permission and prepare its channel.
    virtual Routine Load();
    // The entity's record of that kind (an empty record without the entity).
    NotificationPropertiesSet GetNotification(EnumID notificationId) const;
    // Permission given, channel ready, data, notification entity and player there, and the
    // player's notification switch on.
    bool CanSendNotification() const;
    // When sending is allowed: cancel everything and schedule the end of the league.
    void RescheduleNotifications();
    bool ConditionsAreMet(const NotificationPropertiesSet& notification) const;
    // Seconds from now until the notification fires, quiet hours applied.
    std::int64_t CalculateTime(const NotificationPropertiesSet& notification) const;
    Facts GatherFacts() const;

    virtual void SendNotification(const NotificationPropertiesSet& notification) = 0;
    virtual void ClearNotifications() = 0;
    virtual void CheckPermission(std::function<void(bool)> callback) = 0;

    bool IsInited() const { return inited_; }

protected:
    struct Prepared {
        std::string title, text, icon;
        std::int64_t fireAt = 0;  // Unix seconds
    };
    // The first steps of sending: the refusals (logged) and the texts and firing moment.
    bool Prepare(const NotificationPropertiesSet& notification, Prepared& prepared) const;
    // Remembers a permission answer, raising PermissionUpdated when it changed.
    void SetPermission(bool permission);
    static std::string FormatLocal(std::int64_t unixSeconds);

    GamePlayer* gamePlayer_ = nullptr;
    MainGameData* data_ = nullptr;
    NotificationEntity* notifEntity_ = nullptr;
    SettingsEntity* settingsEntity_ = nullptr;
    LocaleData* localeData_ = nullptr;
    INotificationWorker* worker_ = nullptr;
    Clock clock_ = Clock::System();
    bool inited_ = false;
    bool permission_ = false;
    bool permissionKnown_ = false;
};

}  // namespace tt
