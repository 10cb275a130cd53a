#pragma once
// The settings screen's view of the device's notifications, answered by the notification manager's
// static operations: a notification service on the session bus, and the desktop's own settings.
#include "gamecore/data/notifications/INotificationPermission.h"
#include "gamecore/util/notifications/NotificationManager.h"

namespace tt {

class SystemNotificationPermission final : public INotificationPermission {
public:
    bool HasPermission() const override { return NotificationManager::HasPermission(); }
    void OpenNotificationSettings() override { NotificationManager::OpenNotificationSettings(); }
};

}  // namespace tt
