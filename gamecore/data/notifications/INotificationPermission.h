#pragma once
// What the settings screen needs of the device's local notifications: whether the game may show
// them now, and the way to the system's own settings where the player allows them. The device
// layer implements it and binds it in the game scene's container; without a binding the settings
// screen shows notifications as off.
namespace tt {

class INotificationPermission {
public:
    virtual ~INotificationPermission() = default;
    // A notification service is reachable and the game may use it.
    virtual bool HasPermission() const = 0;
    // Opens the system's notification settings for the game; the answer shows on the next return
    // of the application to the foreground.
    virtual void OpenNotificationSettings() = 0;
};

}  // namespace tt
