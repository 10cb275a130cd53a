/*
 * Keeps a schedule of desktop notifications in memory and hands each one to the notification
 * service when its time comes. SendNotification files an entry under its kind, Update moves due
 * entries from pending_ to the service, and the identifier the service returns goes into shownIds_
 * so that a later notification of that kind can replace it or ClearNotifications can close it.
 * Each exchange with the service goes through Client, which connects on first need.
 */
#include "gamecore/util/notifications/NotificationsManagerDesktop.h"

#include "engine/core/Log.h"
#include "sdk/notifications/FreedesktopNotifications.h"

namespace tt {

NotificationsManagerDesktop::NotificationsManagerDesktop() = default;
NotificationsManagerDesktop::~NotificationsManagerDesktop() = default;

// Connects when no connection is held and keeps it afterwards. A failed attempt leaves client_
// null, so the next call tries again, and callers must handle null.
FreedesktopNotifications* NotificationsManagerDesktop::Client() {
    if (!client_) {
        std::string error;
        client_ = FreedesktopNotifications::Connect(busAddress_, CallTimeout, &error);
        if (!client_) log::Warning("Notification warning: {}", error);
    }
    return client_.get();
}

Routine NotificationsManagerDesktop::Load() {
    co_await NotificationManager::Load();
    FreedesktopNotifications* client = Client();
    SetPermission(client && client->ServiceReachable());
    log::Warning("Has Permission {}", permission_);
    co_await NextFrame();
    // The service has no channels: the application's name groups our notifications.
    inited_ = true;
    if (CanSendNotification()) ClearNotifications();
    co_await NextFrame();
}

void NotificationsManagerDesktop::SendNotification(const NotificationPropertiesSet& notification) {
    Prepared prepared;
    if (!Prepare(notification, prepared)) return;
    const int kind = notification.notificationId.value;
    // Read before the assignment below, which would make the kind present in any case. A kind
    // holds one entry, so a second request replaces the first.
    const bool updated = pending_.contains(kind);
    pending_[kind] = {prepared};
    log::Warning("Notification {} sheduled at {} updated - {}", kind, FormatLocal(prepared.fireAt),
                 updated ? "True" : "False");
}

void NotificationsManagerDesktop::ClearNotifications() {
    pending_.clear();
    if (shownIds_.empty()) return;
    if (FreedesktopNotifications* client = Client()) {
        for (const auto& [kind, id] : shownIds_) client->Close(id);
    }
    shownIds_.clear();
}

void NotificationsManagerDesktop::CheckPermission(std::function<void(bool)> callback) {
    FreedesktopNotifications* client = Client();
    SetPermission(client && client->ServiceReachable());
    if (callback) callback(permission_);
}

std::map<int, std::int64_t> NotificationsManagerDesktop::Scheduled() const {
    std::map<int, std::int64_t> scheduled;
    for (const auto& [kind, pending] : pending_) scheduled[kind] = pending.prepared.fireAt;
    return scheduled;
}

void NotificationsManagerDesktop::Update() {
    if (pending_.empty()) return;
    const std::int64_t now = clock_.nowSeconds();
    for (auto it = pending_.begin(); it != pending_.end();) {
        // An entry due exactly now is shown: with now at 100, a fireAt of 100 fires and 101 waits.
        if (it->second.prepared.fireAt > now) {
            ++it;
            continue;
        }
        const int kind = it->first;
        const Prepared& p = it->second.prepared;
        // A replacesId of 0 asks the service for a new notification; an earlier identifier of this
        // kind takes its place below.
        FreedesktopNotifications::Notification shown{AppName, 0, p.icon, p.title, p.text, -1};
        if (auto previous = shownIds_.find(kind); previous != shownIds_.end())
            shown.replacesId = previous->second;
        FreedesktopNotifications* client = Client();
        if (const auto id = client ? client->Notify(shown) : std::nullopt) {
            shownIds_[kind] = *id;
            log::Info("Notification {} shown", kind);
        } else {
            log::Warning("Notification warning: {} could not be shown: {}", kind,
                         client ? client->LastError() : "no bus");
        }
        // Erased last, because p refers into this entry.
        it = pending_.erase(it);
    }
}

}  // namespace tt
