#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/INotificationData.h"

namespace tt {

// Packaged notifications record (assets/data/notifications.json).
class NotificationData final : public DefaultEntityData, public INotificationData {
public:
    std::vector<NotificationPropertiesSet> notifications;
    std::int32_t timeDelayInSeconds = 0;

    std::int32_t Id() const override { return idEntity; }
    std::string NameEntity() const override { return nameEntity; }
    bool IsDisableAccept() const override { return isDisableAccept; }
    const std::vector<NotificationPropertiesSet>& Notifications() const override { return notifications; }
    std::int32_t TimeDelayInSeconds() const override { return timeDelayInSeconds; }
};

template <typename V>
void VisitFields(V& v, NotificationData& r) {
    v("idEntity", r.idEntity);
    v("nameEntity", r.nameEntity);
    v("notifications", r.notifications);
    v("timeDelayInSeconds", r.timeDelayInSeconds);
    v("isDisableAccept", r.isDisableAccept);
}

}  // namespace tt
