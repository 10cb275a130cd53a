#pragma once
#include <cstdint>
#include <vector>

#include "gamecore/data/NotificationPropertiesSet.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"

namespace tt {

// The local notifications, read by the notification entity and manager.
class INotificationData : public virtual IGameEntityData, public virtual IBaseJsonValueInterface {
public:
    virtual const std::vector<NotificationPropertiesSet>& Notifications() const = 0;
    virtual std::int32_t TimeDelayInSeconds() const = 0;
};

}  // namespace tt
