/*
 * Defines the packaged notifications record; the interface's field list is expanded once for
 * members and getters and once for reading, so the two stay in step.
 */
#pragma once
#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/data/impl/INotificationData.h"

namespace tt {

// Packaged notifications record (assets/data/notifications.json).
class NotificationData final : public DefaultEntityData, public INotificationData {
public:
    TT_NOTIFICATION_FIELDS(TT_RECORD_FIELD, TT_NO_FIELD)
};

template <typename V>
void VisitFields(V& v, NotificationData& r) {
    VisitFields(v, static_cast<DefaultEntityData&>(r));
    TT_NOTIFICATION_FIELDS(TT_VISIT_FIELD, TT_NO_FIELD)
}

}  // namespace tt
