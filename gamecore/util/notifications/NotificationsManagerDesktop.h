#pragma once
// Local notifications on the desktop, shown by the freedesktop notification service of the session
// bus. That service shows at once and schedules nothing, so this manager keeps the schedule while
// the game runs and shows each notification when it falls due, replacing the one of the same kind
// shown before. Nothing is retried: a notification the service refuses is logged and dropped.
#include <chrono>
#include <map>
#include <memory>

#include "gamecore/util/notifications/NotificationManager.h"

namespace tt {

class FreedesktopNotifications;

class NotificationsManagerDesktop : public NotificationManager {
public:
    static constexpr const char* AppName = "Trinket Trove";
    static constexpr std::chrono::milliseconds CallTimeout{1000};

    NotificationsManagerDesktop();
    ~NotificationsManagerDesktop() override;

    // Also the bus to use ("" for the session bus; tests give their own).
    void SetBusAddress(std::string address) { busAddress_ = std::move(address); }

    Routine Load() override;
    void SendNotification(const NotificationPropertiesSet& notification) override;
    void ClearNotifications() override;
    void CheckPermission(std::function<void(bool)> callback) override;

    // The kinds scheduled and not shown yet, with their firing moments (Unix seconds).
    std::map<int, std::int64_t> Scheduled() const;

protected:
    // Shows what has fallen due.
    void Update() override;

private:
    struct Pending {
        Prepared prepared;
    };
    FreedesktopNotifications* Client();

    std::string busAddress_;
    std::unique_ptr<FreedesktopNotifications> client_;
    std::map<int, Pending> pending_;
    std::map<int, std::uint32_t> shownIds_;  // kind -> the service's identifier
};

}  // namespace tt
