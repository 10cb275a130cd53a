#pragma once
#include "gamecore/data/impl/INotificationData.h"
#include "gamecore/data/remote/BaseJsonValue.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt {

// Remote twin of the notifications record (group "notification").
class NotificationJsonData final : public BaseEntityJsonValue, public INotificationData {
public:
    using Source = INotificationData;
    static const RemoteFields<NotificationJsonData>& Fields();

    TT_NOTIFICATION_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

}  // namespace tt
