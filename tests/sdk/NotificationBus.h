#pragma once
// A private D-Bus for tests: a dbus-daemon of our own (skipped cleanly where the machine has none)
// and a small notification service on it that records what it is asked, or never answers.
#include <gtest/gtest.h>
#include <signal.h>
#include <systemd/sd-bus.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tt::test {

class TestBus {
public:
    // Starts the daemon; Address() is empty when that is impossible.
    TestBus() {
        if (std::system("command -v dbus-daemon >/dev/null 2>&1") != 0) return;
        char pattern[] = "/tmp/tt-bus-XXXXXX";
        if (!mkdtemp(pattern)) return;
        dir_ = pattern;
        const std::filesystem::path config = dir_ / "bus.conf";
        std::ofstream(config)
            << "<busconfig><type>session</type><listen>unix:dir=" << dir_.string()
            << "</listen><auth>EXTERNAL</auth><policy context=\"default\">"
               "<allow send_destination=\"*\" eavesdrop=\"true\"/><allow eavesdrop=\"true\"/>"
               "<allow own=\"*\"/></policy></busconfig>\n";
        const std::string command =
            "dbus-daemon --config-file=" + config.string() + " --fork --print-address=1 --print-pid=1";
        FILE* out = popen(command.c_str(), "r");
        if (!out) return;
        char line[512];
        if (std::fgets(line, sizeof line, out)) address_ = line;
        if (std::fgets(line, sizeof line, out)) pid_ = std::atoi(line);
        pclose(out);
        while (!address_.empty() && (address_.back() == '\n' || address_.back() == '\r')) address_.pop_back();
        if (pid_ <= 0) address_.clear();
    }
    ~TestBus() {
        if (pid_ > 0) kill(pid_, SIGTERM);
        std::error_code ignored;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ignored);
    }
    const std::string& Address() const { return address_; }

private:
    std::filesystem::path dir_;
    std::string address_;
    int pid_ = 0;
};

// The notification service, on a thread of its own.
class FakeNotificationServer {
public:
    struct Shown {
        std::string appName, icon, summary, body;
        std::uint32_t replacesId;
        std::int32_t timeout;
    };

    FakeNotificationServer(const std::string& address, bool answers) : answers_(answers) {
        if (sd_bus_new(&bus_) < 0 || sd_bus_set_address(bus_, address.c_str()) < 0 ||
            sd_bus_set_bus_client(bus_, 1) < 0 || sd_bus_start(bus_) < 0 ||
            sd_bus_add_object_vtable(bus_, nullptr, "/org/freedesktop/Notifications",
                                     "org.freedesktop.Notifications", kVtable, this) < 0 ||
            sd_bus_request_name(bus_, "org.freedesktop.Notifications", 0) < 0) {
            ADD_FAILURE() << "the test notification service could not start";
            return;
        }
        thread_ = std::thread([this] {
            while (!stop_) {
                if (sd_bus_process(bus_, nullptr) > 0) continue;
                sd_bus_wait(bus_, 20'000);
            }
        });
    }
    ~FakeNotificationServer() {
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        for (sd_bus_message* m : unanswered_) sd_bus_message_unref(m);
        sd_bus_flush_close_unref(bus_);
    }
    std::vector<Shown> Notifications() {
        std::lock_guard lock(mutex_);
        return shown_;
    }
    std::vector<std::uint32_t> Closed() {
        std::lock_guard lock(mutex_);
        return closed_;
    }

private:
    static int OnNotify(sd_bus_message* m, void* self, sd_bus_error*) {
        auto& server = *static_cast<FakeNotificationServer*>(self);
        const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
        std::uint32_t replaces = 0;
        std::int32_t timeout = 0;
        int r = sd_bus_message_read(m, "susss", &app, &replaces, &icon, &summary, &body);
        if (r >= 0) r = sd_bus_message_skip(m, "asa{sv}");
        if (r >= 0) r = sd_bus_message_read(m, "i", &timeout);
        if (r < 0) return r;
        std::lock_guard lock(server.mutex_);
        server.shown_.push_back({app, icon, summary, body, replaces, timeout});
        if (!server.answers_) {
            server.unanswered_.push_back(sd_bus_message_ref(m));  // the caller waits in vain
            return 1;
        }
        return sd_bus_reply_method_return(
            m, "u", replaces ? replaces : static_cast<std::uint32_t>(server.shown_.size()));
    }
    static int OnClose(sd_bus_message* m, void* self, sd_bus_error*) {
        auto& server = *static_cast<FakeNotificationServer*>(self);
        std::uint32_t id = 0;
        if (int r = sd_bus_message_read(m, "u", &id); r < 0) return r;
        std::lock_guard lock(server.mutex_);
        server.closed_.push_back(id);
        return sd_bus_reply_method_return(m, "");
    }
    static int OnInfo(sd_bus_message* m, void*, sd_bus_error*) {
        return sd_bus_reply_method_return(m, "ssss", "fake", "tests", "1", "1.2");
    }
    static constexpr sd_bus_vtable kVtable[] = {
        SD_BUS_VTABLE_START(0),
        SD_BUS_METHOD("Notify", "susssasa{sv}i", "u", OnNotify, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("CloseNotification", "u", "", OnClose, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_METHOD("GetServerInformation", "", "ssss", OnInfo, SD_BUS_VTABLE_UNPRIVILEGED),
        SD_BUS_VTABLE_END};

    sd_bus* bus_ = nullptr;
    bool answers_;
    std::atomic<bool> stop_{false};
    std::thread thread_;
    std::mutex mutex_;
    std::vector<Shown> shown_;
    std::vector<std::uint32_t> closed_;
    std::vector<sd_bus_message*> unanswered_;
};

}  // namespace tt::test
