#pragma once
// The local-notification records by kind, from the notification data.
#include <cstdint>
#include <unordered_map>

#include "gamecore/data/EnumID.h"
#include "gamecore/data/NotificationPropertiesSet.h"
#include "gamecore/model/GameEntity.h"

namespace tt {

class NotificationEntity : public GameEntity {
public:
    // A kind listed twice keeps its first record (logged).
    void InjectData(const IGameEntityData& data) override;

    // The record of that kind, or an empty record.
    NotificationPropertiesSet GetNotificationProperties(EnumID notificationId) const;
    bool TimeOutIsActive() const { return timeOutActive_; }
    std::int64_t TimeDelay() const { return timeDelay_; }
    std::size_t CountNotifications() const { return allNotifications_.size(); }

private:
    std::unordered_map<EnumID, NotificationPropertiesSet> allNotifications_;
    std::int64_t timeDelay_ = 0;  // seconds
    bool timeOutActive_ = false;
};

}  // namespace tt
