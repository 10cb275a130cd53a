/*
 * Builds the notification twin's table from the list that declares its fields.
 */
#include "gamecore/data/remote/NotificationJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

TT_DEFINE_REMOTE_FIELDS(NotificationJsonData, TT_NOTIFICATION_FIELDS)

}  // namespace tt
