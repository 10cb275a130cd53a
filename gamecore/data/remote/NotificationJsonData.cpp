#include "gamecore/data/remote/NotificationJsonData.h"

#include "gamecore/remoteconfig/ConfigFieldBuilder.h"

namespace tt {

const RemoteFields<NotificationJsonData>& NotificationJsonData::Fields() {
    using namespace config_fields;
    using T = NotificationJsonData;
    using I = INotificationData;
    static const RemoteFields<T> fields{
        Copied<T>("id", &T::id, &I::Id),
        Copied<T>("nameEntity", &T::nameEntity, &I::NameEntity),
        Config<T>("notifications", &T::notifications, &I::Notifications),
        Config<T>("timeDelayInSeconds", &T::timeDelayInSeconds, &I::TimeDelayInSeconds),
        Config<T>("isDisableAccept", &T::isDisableAccept, &I::IsDisableAccept),
    };
    return fields;
}

}  // namespace tt
