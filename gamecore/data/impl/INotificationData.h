/*
 * Gives the notification settings a read-only interface whose getters come from one field table.
 * Both bases are virtual, so a class that reaches them by several routes still holds one entity
 * part and one switch.
 */
#pragma once
#include <cstdint>
#include <vector>

#include "gamecore/data/NotificationPropertiesSet.h"
#include "gamecore/data/RecordFields.h"
#include "gamecore/data/impl/IBaseJsonValueInterface.h"
#include "gamecore/model/impl/IGameEntityData.h"

// The notifications record's fields (see gamecore/data/RecordFields.h).
#define TT_NOTIFICATION_FIELDS(FIELD, KEPT)                                                    \
    KEPT(id, Id, Copied)                                                                       \
    KEPT(nameEntity, NameEntity, Copied)                                                       \
    FIELD(const std::vector<NotificationPropertiesSet>&, notifications, Notifications, Config) \
    FIELD(std::int32_t, timeDelayInSeconds, TimeDelayInSeconds, Config)                        \
    KEPT(isDisableAccept, IsDisableAccept, Config)

namespace tt {

// The local notifications, read by the notification entity and manager.
class INotificationData : public virtual IGameEntityData, public virtual IBaseJsonValueInterface {
public:
    // Just the FIELD rows go to the getter macro; IsDisableAccept is a KEPT row because a base
    // declares it.
    TT_NOTIFICATION_FIELDS(TT_DECLARE_GETTER, TT_NO_FIELD)
};

}  // namespace tt
