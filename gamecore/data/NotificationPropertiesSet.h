/*
 * Holds the settings of one local notification, with read-only getters over its public fields and
 * a visitor that names them for reading.
 */
#pragma once
#include <cstdint>
#include <string>

#include "gamecore/data/EnumID.h"

namespace tt {

// One local notification: its kind, delay and text keys.
struct NotificationPropertiesSet {
    EnumID notificationId;  // "notification" kind
    std::int32_t timeInSeconds = 0;
    std::string titleKey;  // text keys
    std::string descKey;
    std::string icon;

    EnumID NotificationId() const { return notificationId; }
    std::int32_t TimeInSeconds() const { return timeInSeconds; }
    // The string getters return references into this object, so the results must not outlive it.
    const std::string& TitleKey() const { return titleKey; }
    const std::string& DescKey() const { return descKey; }
    const std::string& Icon() const { return icon; }

    friend bool operator==(const NotificationPropertiesSet&, const NotificationPropertiesSet&) = default;
};

// A member added to the struct is visited only if it gets a line here.
template <typename V>
void VisitFields(V& v, NotificationPropertiesSet& r) {
    v("notificationId", r.notificationId);
    v("timeInSeconds", r.timeInSeconds);
    v("titleKey", r.titleKey);
    v("descKey", r.descKey);
    v("icon", r.icon);
}

}  // namespace tt
