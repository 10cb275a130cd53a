/*
 * Makes blocking sd-bus calls to the notification service and turns each outcome into a value or a
 * kept error text. Connect opens the bus and hands it to the object, which holds it until
 * destruction. The calls after that share one pattern: a local Call owns the error and the reply,
 * the reply is read only if the call succeeded, and Failed turns the final code into lastError_.
 * The browser half implements the same members without a bus.
 */
#include "sdk/notifications/FreedesktopNotifications.h"

#include <fmt/format.h>

#ifndef __EMSCRIPTEN__
#include <systemd/sd-bus.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#endif

namespace tt {

#ifdef __EMSCRIPTEN__

// The constructor is private, so with null as the answer here the members below only satisfy the
// linker and report failure.
std::unique_ptr<FreedesktopNotifications> FreedesktopNotifications::Connect(const std::string&,
                                                                            std::chrono::milliseconds,
                                                                            std::string* error) {
    if (error) *error = "the browser has no session bus";
    return nullptr;
}
FreedesktopNotifications::~FreedesktopNotifications() = default;
bool FreedesktopNotifications::ServiceReachable() {
    return false;
}
std::optional<std::uint32_t> FreedesktopNotifications::Notify(const Notification&) {
    return std::nullopt;
}
bool FreedesktopNotifications::Close(std::uint32_t) {
    return false;
}
std::optional<FreedesktopNotifications::ServerInfo> FreedesktopNotifications::ServerInformation() {
    return std::nullopt;
}
bool FreedesktopNotifications::Failed(const char*, int, const void*) {
    return true;
}

#else

namespace {

constexpr const char* kBus = "org.freedesktop.DBus";
constexpr const char* kBusPath = "/org/freedesktop/DBus";

// Frees the reply and the error of one call.
struct Call {
    // sd-bus needs the error in this empty state before a call may fill it. Both release functions
    // accept the empty error and a null reply, so a call that failed early is cleaned up the same
    // way.
    sd_bus_error error = SD_BUS_ERROR_NULL;
    sd_bus_message* reply = nullptr;
    ~Call() {
        sd_bus_error_free(&error);
        sd_bus_message_unref(reply);
    }
};

}  // namespace

// Both ways of opening leave their outcome in one code, a negative errno on failure, so a single
// branch reports it and releases the bus.
std::unique_ptr<FreedesktopNotifications> FreedesktopNotifications::Connect(const std::string& address,
                                                                            std::chrono::milliseconds timeout,
                                                                            std::string* error) {
    sd_bus* bus = nullptr;
    int code = 0;
    if (address.empty()) {
        code = sd_bus_open_user(&bus);
    } else if ((code = sd_bus_new(&bus)) >= 0) {
        // Address and client role must be set before the start. The role makes the connection
        // greet the bus daemon, which refuses other calls from a peer that has not done so.
        if ((code = sd_bus_set_address(bus, address.c_str())) >= 0 &&
            (code = sd_bus_set_bus_client(bus, 1)) >= 0)
            code = sd_bus_start(bus);
    }
    if (code >= 0) {
        // sd-bus counts in microseconds and takes 0 as its own default time-out, so the value is
        // kept at 1 or more: 250 ms becomes 250000, 0 ms becomes 1.
        const auto usec = std::chrono::duration_cast<std::chrono::microseconds>(timeout).count();
        code =
            sd_bus_set_method_call_timeout(bus, static_cast<std::uint64_t>(std::max<std::int64_t>(usec, 1)));
    }
    if (code < 0) {
        if (error)
            *error =
                fmt::format("no {} bus: {}", address.empty() ? "session" : address, std::strerror(-code));
        // The bus is still null when opening itself failed; sd_bus_unref accepts that.
        sd_bus_unref(bus);
        return nullptr;
    }
    return std::unique_ptr<FreedesktopNotifications>(new FreedesktopNotifications(bus));
}

FreedesktopNotifications::~FreedesktopNotifications() {
    sd_bus_flush_close_unref(bus_);
}

// A code of 0 or more clears the text of an earlier failure, so LastError speaks of the latest
// call. The error sent over the bus is preferred to the errno text; it is not set when, for
// example, only reading the reply failed.
bool FreedesktopNotifications::Failed(const char* call, int code, const void* busError) {
    if (code >= 0) {
        lastError_.clear();
        return false;
    }
    const auto* e = static_cast<const sd_bus_error*>(busError);
    lastError_ =
        fmt::format("{}: {}", call,
                    e && sd_bus_error_is_set(e)
                        ? fmt::format("{} ({})", e->message ? e->message : "", e->name ? e->name : "")
                        : std::string(std::strerror(-code)));
    return true;
}

// Both questions go to the bus daemon, not to the service, so asking does not start the service.
bool FreedesktopNotifications::ServiceReachable() {
    {
        Call call;
        // A D-Bus boolean is written as a whole int; a bool here would be too small for it.
        int owned = 0;
        int code = sd_bus_call_method(bus_, kBus, kBusPath, kBus, "NameHasOwner", &call.error, &call.reply,
                                      "s", ServiceName);
        if (code >= 0) code = sd_bus_message_read(call.reply, "b", &owned);
        if (Failed("NameHasOwner", code, &call.error)) return false;
        if (owned) return true;
    }
    Call call;
    int code =
        sd_bus_call_method(bus_, kBus, kBusPath, kBus, "ListActivatableNames", &call.error, &call.reply, "");
    char** names = nullptr;
    if (code >= 0) code = sd_bus_message_read_strv(call.reply, &names);
    if (Failed("ListActivatableNames", code, &call.error)) return false;
    bool found = false;
    // The array and its strings belong to the caller, so the loop goes on after a match to free
    // them. An empty list may come back as null.
    for (char** name = names; name && *name; ++name) {
        found = found || std::strcmp(*name, ServiceName) == 0;
        std::free(*name);
    }
    std::free(names);
    return found;
}

// The arguments must follow the signature exactly, as the compiler cannot check them: after the
// strings, 0 is the length of the actions array, 1 the number of hints, then come the hint's key,
// its variant type and its value.
std::optional<std::uint32_t> FreedesktopNotifications::Notify(const Notification& n) {
    Call call;
    std::uint32_t id = 0;
    // Actions: none. Hints: normal urgency.
    int code =
        sd_bus_call_method(bus_, ServiceName, ObjectPath, ServiceName, "Notify", &call.error, &call.reply,
                           "susssasa{sv}i", n.appName.c_str(), n.replacesId, n.icon.c_str(),
                           n.summary.c_str(), n.body.c_str(), 0, 1, "urgency", "y", 1, n.expireTimeoutMs);
    if (code >= 0) code = sd_bus_message_read(call.reply, "u", &id);
    if (Failed("Notify", code, &call.error)) return std::nullopt;
    return id;
}

bool FreedesktopNotifications::Close(std::uint32_t id) {
    Call call;
    const int code = sd_bus_call_method(bus_, ServiceName, ObjectPath, ServiceName, "CloseNotification",
                                        &call.error, &call.reply, "u", id);
    return !Failed("CloseNotification", code, &call.error);
}

std::optional<FreedesktopNotifications::ServerInfo> FreedesktopNotifications::ServerInformation() {
    Call call;
    const char *name = nullptr, *vendor = nullptr, *version = nullptr, *spec = nullptr;
    int code = sd_bus_call_method(bus_, ServiceName, ObjectPath, ServiceName, "GetServerInformation",
                                  &call.error, &call.reply, "");
    if (code >= 0) code = sd_bus_message_read(call.reply, "ssss", &name, &vendor, &version, &spec);
    if (Failed("GetServerInformation", code, &call.error)) return std::nullopt;
    // The four pointers lead into the reply, so they are copied into strings before the Call frees
    // it on return.
    return ServerInfo{name, vendor, version, spec};
}

#endif

}  // namespace tt
