#pragma once
#include "gamecore/data/impl/INotificationData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the notifications record (group "notification").
class NotificationJsonData final : public BaseJsonValue, public INotificationData {
public:
    using Source = INotificationData;
    static const RemoteFields<NotificationJsonData>& Fields();

    std::int32_t id = 0;
    std::string nameEntity;
    std::vector<NotificationPropertiesSet> notifications;
    std::int32_t timeDelayInSeconds = 0;

    std::int32_t Id() const override { return id; }
    std::string NameEntity() const override { return nameEntity; }
    const std::vector<NotificationPropertiesSet>& Notifications() const override { return notifications; }
    std::int32_t TimeDelayInSeconds() const override { return timeDelayInSeconds; }
};

}  // namespace tt
