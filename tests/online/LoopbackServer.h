/*
 * Serves plain HTTP from a background thread. Routes are added first, Start binds a port and waits
 * until the server runs, and Url is meaningful from then on.
 */
#pragma once
// An HTTP server on a free loopback port for the length of a test.
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>

namespace tt::testing_support {

class LoopbackServer {
public:
    LoopbackServer() = default;
    ~LoopbackServer() { Stop(); }

    httplib::Server& Routes() { return server_; }

    void Start() {
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    void Stop() {
        // True before Start and after an earlier Stop, so the destructor can follow an explicit
        // Stop.
        if (!thread_.joinable()) return;
        server_.stop();
        thread_.join();
    }
    std::string Url() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Port() const { return port_; }

private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

}  // namespace tt::testing_support
