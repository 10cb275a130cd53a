/*
 * Indexes the notification records by kind and hands out copies of them, along with the configured
 * delay.
 */
#include "gamecore/model/notifications/NotificationEntity.h"

#include "engine/core/Log.h"
#include "gamecore/data/impl/INotificationData.h"

namespace tt {

// Records are added to those already held, so a second call does not replace a known kind, though
// it does replace the delay. Data of another type changes neither.
void NotificationEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    const auto* notificationData = dynamic_cast<const INotificationData*>(&data);
    if (!notificationData) return;
    for (const NotificationPropertiesSet& notification : notificationData->Notifications()) {
        // The records may come from the remote configuration: a repeated kind must not stop the game.
        if (!allNotifications_.emplace(notification.notificationId, notification).second) {
            log::Error("Notification kind {} is listed twice; the first record is kept",
                       notification.notificationId.ToString());
        }
    }
    timeDelay_ = notificationData->TimeDelayInSeconds();
}

// Looks up with find, so asking for an unknown kind adds no entry to the map.
NotificationPropertiesSet NotificationEntity::GetNotificationProperties(EnumID notificationId) const {
    const auto it = allNotifications_.find(notificationId);
    return it == allNotifications_.end() ? NotificationPropertiesSet{} : it->second;
}

}  // namespace tt
