#include "gamecore/model/notifications/NotificationEntity.h"

#include <stdexcept>

#include "gamecore/data/impl/INotificationData.h"

namespace tt {

void NotificationEntity::InjectData(const IGameEntityData& data) {
    GameEntity::InjectData(data);
    const auto* notificationData = dynamic_cast<const INotificationData*>(&data);
    if (!notificationData) return;
    for (const NotificationPropertiesSet& notification : notificationData->Notifications()) {
        if (!allNotifications.emplace(notification.notificationId, notification).second) {
            throw std::invalid_argument("Notification kind " + notification.notificationId.ToString() +
                                        " is listed twice");
        }
    }
    timeDelay = notificationData->TimeDelayInSeconds();
}

NotificationPropertiesSet NotificationEntity::GetNotificationProperties(EnumID notificationId) const {
    const auto it = allNotifications.find(notificationId);
    return it == allNotifications.end() ? NotificationPropertiesSet{} : it->second;
}

}  // namespace tt
