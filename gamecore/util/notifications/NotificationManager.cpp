/*
 * Decides whether a notification may be sent and when it fires, and leaves delivery to a derived
 * class. Init stores the player and data, and Load then looks up the entities that the later calls
 * depend on. Prepare runs the checks in order: general readiness, then the rules for the kind,
 * then texts and firing time. The rules work on a Facts snapshot taken anew for each question, so
 * they hold no state of their own. The two static desktop operations need no instance.
 */
#include "gamecore/util/notifications/NotificationManager.h"

#include <fmt/format.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <stdexcept>
#include <string_view>

#include "engine/core/Log.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/model/GamePlayer.h"
#include "gamecore/model/leaderboard/LeaderBoardEntity.h"
#include "gamecore/model/notifications/NotificationEntity.h"
#include "gamecore/model/progression/MainPlayEntity.h"
#include "gamecore/model/settings/SettingsEntity.h"
#include "sdk/notifications/FreedesktopNotifications.h"

#ifndef __EMSCRIPTEN__
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <thread>

// POSIX leaves the declaration of environ to the program. It is handed to the spawned settings
// program so that it inherits the game's environment, such as the display variables.
extern char** environ;
#endif

namespace tt {

namespace {

constexpr auto kPermissionTimeout = std::chrono::milliseconds(500);
constexpr std::int64_t kHour = 3600;

#ifndef __EMSCRIPTEN__
// The notification settings of the desktops we know, each a program and its arguments.
struct SettingsProgram {
    const char* program;
    const char* argument;
};
constexpr SettingsProgram kSettingsPrograms[] = {
    {"gnome-control-center", "notifications"},
    {"systemsettings", "kcm_notifications"},
    {"xfce4-notifyd-config", nullptr},
};

// Empty PATH entries, which by convention mean the current directory, are skipped.
bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string_view rest(path);
    while (!rest.empty()) {
        const std::size_t colon = rest.find(':');
        // Without a further colon the count is npos, so substr takes the whole remainder as the
        // last entry.
        const std::filesystem::path dir(std::string(rest.substr(0, colon)));
        if (!dir.empty() && access((dir / program).c_str(), X_OK) == 0) return true;
        if (colon == std::string_view::npos) break;
        rest.remove_prefix(colon + 1);
    }
    return false;
}
#endif

}  // namespace

Event<bool> NotificationManager::PermissionUpdated;

NotificationManager::Clock NotificationManager::Clock::System() {
    Clock clock;
    clock.nowSeconds = [] {
        return std::chrono::duration_cast<std::chrono::seconds>(
                   std::chrono::system_clock::now().time_since_epoch())
            .count();
    };
    clock.localHour = [](std::int64_t unixSeconds) {
        const auto t = static_cast<std::time_t>(unixSeconds);
        std::tm local{};
        localtime_r(&t, &local);
        return local.tm_hour;
    };
    return clock;
}

bool NotificationManager::HasPermission() {
    std::string error;
    // Connects anew on each call, so the answer reflects the present state of the desktop and not
    // a remembered one.
    auto client = FreedesktopNotifications::Connect("", kPermissionTimeout, &error);
    if (!client) {
        log::Info("Notifications: {}", error);
        return false;
    }
    return client->ServiceReachable();
}

bool NotificationManager::OpenNotificationSettings() {
#ifdef __EMSCRIPTEN__
    return false;
#else
    for (const SettingsProgram& settings : kSettingsPrograms) {
        // Checked first because POSIX allows posix_spawnp to report success even if the program
        // then cannot be executed, which would end the search too early.
        if (!OnPath(settings.program)) continue;
        // A null argument, as for xfce4-notifyd-config, ends the list early, and the program
        // starts without arguments.
        char* argv[] = {const_cast<char*>(settings.program), const_cast<char*>(settings.argument), nullptr};
        pid_t pid = 0;
        if (posix_spawnp(&pid, settings.program, nullptr, nullptr, argv, environ) != 0) continue;
        // Reaped when it ends, so no finished child lingers.
        std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
        log::Info("Notifications: opened {}", settings.program);
        return true;
    }
    log::Warning("Notifications: this desktop has no notification settings program we know");
    return false;
#endif
}

bool NotificationManager::ConditionsAreMet(const NotificationPropertiesSet& notification, const Facts& facts,
                                           INotificationWorker* worker) {
    // The comparisons are strict: with leagueLevelOpen 5 the player needs levelIndex 6 or more,
    // and at least 3 days played. LeagueEnd below has no day limit and compares levelUpgrade
    // instead.
    if (notification.notificationId == NotificationTypeCore::LeagueStart)
        return facts.hasLeague && facts.hasProgress && facts.daysPlayed > 2 &&
               facts.leagueLevelOpen < facts.levelIndex;
    if (notification.notificationId == NotificationTypeCore::LeagueEnd)
        return facts.hasLeague && facts.hasProgress && facts.leagueLevelOpen < facts.levelUpgrade;
    // Other kinds are left to the worker; without one they are refused.
    return worker && worker->ConditionMet(notification);
}

std::int64_t NotificationManager::QuietHoursDelay(int localHour) {
    // Both rules look at the same unshifted hour.
    std::int64_t hours = 0;
    // Hour 5 adds 3 hours; hour 8 adds none. Only whole hours are added, which is why the minutes
    // survive.
    if (localHour <= 8) hours += 8 - localHour;
    // 32 is 08:00 of the next day counted from today's midnight (24 + 8), so hour 23 adds 9 hours.
    // The two ranges do not overlap, so at most one rule adds anything.
    if (localHour >= 22) hours += 32 - localHour;
    return hours * kHour;
}

void NotificationManager::Init(GamePlayer* lordPlayer, MainGameData* data) {
    gamePlayer_ = lordPlayer;
    data_ = data;
}

Routine NotificationManager::Load() {
    // Init has to come first: without a player both entity pointers become null and
    // CanSendNotification stays false.
    localeData_ = &LocaleData::Instance();
    notifEntity_ = gamePlayer_ ? gamePlayer_->FindOneEntity<NotificationEntity>() : nullptr;
    settingsEntity_ = gamePlayer_ ? gamePlayer_->FindOneEntity<SettingsEntity>() : nullptr;
    if (gamePlayer_ && !notifEntity_)
        log::Warning("Notification warning: the player has no notification entity");
    co_await NextFrame();
}

NotificationPropertiesSet NotificationManager::GetNotification(EnumID notificationId) const {
    return notifEntity_ ? notifEntity_->GetNotificationProperties(notificationId)
                        : NotificationPropertiesSet{};
}

bool NotificationManager::CanSendNotification() const {
    // This class leaves inited_ false, so a derived class must set it before anything can be sent.
    // The null tests stand before the settings call that depends on them.
    return permission_ && inited_ && data_ && notifEntity_ && gamePlayer_ && settingsEntity_ &&
           settingsEntity_->IsNotification();
}

void NotificationManager::RescheduleNotifications() {
    if (!CanSendNotification()) return;
    // The old schedule goes before the new notification is checked, so if that one is refused,
    // none takes its place.
    ClearNotifications();
    SendNotification(GetNotification(EnumID::Parse(NotificationTypeCore::LeagueEnd)));
}

NotificationManager::Facts NotificationManager::GatherFacts() const {
    // A missing entity leaves its flag false and its numbers zero, so the rules must test the flag
    // before they trust the numbers.
    Facts facts;
    if (!gamePlayer_) return facts;
    facts.daysPlayed = gamePlayer_->DaysPlay();
    if (const auto* league = gamePlayer_->FindOneEntity<LeaderBoardEntity>()) {
        facts.hasLeague = true;
        facts.leagueLevelOpen = league->LevelOpen();
        facts.leagueLeftSeconds = league->LeftTimeOfLeague();
    }
    if (const auto* progress = gamePlayer_->FindOneEntity<MainPlayEntity>()) {
        facts.hasProgress = true;
        facts.levelIndex = progress->LevelIndex();
        facts.levelUpgrade = progress->LevelUpgrade();
    }
    return facts;
}

bool NotificationManager::ConditionsAreMet(const NotificationPropertiesSet& notification) const {
    return ConditionsAreMet(notification, GatherFacts(), worker_);
}

std::int64_t NotificationManager::CalculateTime(const NotificationPropertiesSet& notification) const {
    if (!notifEntity_ || !gamePlayer_) return 0;
    std::int64_t t = 0;
    // A missing worker and an exception thrown by the worker end the same way: logged, with t back
    // at 0, so only the quiet hours delay remains.
    try {
        if (notification.notificationId == NotificationTypeCore::LeagueStart ||
            notification.notificationId == NotificationTypeCore::LeagueEnd) {
            const Facts facts = GatherFacts();
            t = facts.hasLeague ? facts.leagueLeftSeconds : notification.timeInSeconds;
        } else {
            if (!worker_)
                throw std::runtime_error("no worker for kind " + notification.notificationId.ToString());
            t = worker_->CalculateTime(notification);
        }
    } catch (const std::exception& e) {
        log::Error("Notification error 3: {}", e.what());
        t = 0;
    }
    // The quiet hours are judged at the due moment, not at the present one. At 20:30 with t =
    // 10800 the due hour is 23, so 32400 is added and the result 43200 means 08:30 the next
    // morning.
    return t + QuietHoursDelay(clock_.localHour(clock_.nowSeconds() + t));
}

bool NotificationManager::Prepare(const NotificationPropertiesSet& notification, Prepared& prepared) const {
    if (!CanSendNotification()) {
        log::Warning("Notification warning: SendNotification: cannot send");
        return false;
    }
    if (!ConditionsAreMet(notification)) {
        log::Warning("Notification warning: conditions are not met for {}",
                     notification.notificationId.value);
        return false;
    }
    // Reached only after both checks, so a refusal leaves the caller's struct untouched.
    prepared.title =
        localeData_ ? localeData_->GetLocaleString(notification.titleKey) : notification.titleKey;
    prepared.text = localeData_ ? localeData_->GetLocaleString(notification.descKey) : notification.descKey;
    prepared.icon = notification.icon;
    prepared.fireAt = clock_.nowSeconds() + CalculateTime(notification);
    return true;
}

void NotificationManager::SetPermission(bool permission) {
    // The first answer raises no event, since there is no earlier one to differ from. The new
    // state is stored before the event, so listeners that query the manager see it.
    const bool changed = permissionKnown_ && permission != permission_;
    permission_ = permission;
    permissionKnown_ = true;
    if (changed) PermissionUpdated.Invoke(permission);
}

std::string NotificationManager::FormatLocal(std::int64_t unixSeconds) {
    const auto t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

}  // namespace tt
