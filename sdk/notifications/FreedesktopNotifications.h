#pragma once
// A client of the desktop's notification service (org.freedesktop.Notifications on the session
// D-Bus): shows, replaces and closes notifications and asks whether a service is there. Every call
// waits at most the timeout given to Connect, so a service that hangs cannot hold the game.
// Main thread only. The browser build has no bus: Connect answers null there.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

struct sd_bus;

namespace tt {

class FreedesktopNotifications {
public:
    static constexpr const char* ServiceName = "org.freedesktop.Notifications";
    static constexpr const char* ObjectPath = "/org/freedesktop/Notifications";

    struct Notification {
        std::string appName;
        std::uint32_t replacesId = 0;  // 0: a new one; else the shown one to replace
        std::string icon;              // a theme icon name or a file path
        std::string summary;
        std::string body;
        std::int32_t expireTimeoutMs = -1;  // -1: the service decides
    };
    struct ServerInfo {
        std::string name, vendor, version, specVersion;
    };

    // The bus at `address` ("unix:path=..."), or the session bus when it is empty. Null, with the
    // reason in `error`, when there is none.
    static std::unique_ptr<FreedesktopNotifications> Connect(const std::string& address,
                                                             std::chrono::milliseconds timeout,
                                                             std::string* error = nullptr);
    ~FreedesktopNotifications();
    FreedesktopNotifications(const FreedesktopNotifications&) = delete;
    FreedesktopNotifications& operator=(const FreedesktopNotifications&) = delete;

    // A service owns the name now or the bus can start one.
    bool ServiceReachable();
    // The service's identifier of the shown notification; none on failure (see LastError).
    std::optional<std::uint32_t> Notify(const Notification& notification);
    bool Close(std::uint32_t id);
    std::optional<ServerInfo> ServerInformation();
    const std::string& LastError() const { return lastError_; }

private:
    explicit FreedesktopNotifications(sd_bus* bus) : bus_(bus) {}
    bool Failed(const char* call, int code, const void* busError);

    [[maybe_unused]] sd_bus* bus_;  // unused in the browser build
    std::string lastError_;
};

}  // namespace tt
