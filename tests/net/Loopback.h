#pragma once
// Loopback servers for the online code: plain HTTP or HTTPS with a self-signed certificate made by
// openssl for this test process, and a main-thread queue that stands in for the dispatcher.
#include <httplib.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

namespace tt::testing {

// A certificate for 127.0.0.1 and localhost, valid for a day, in a folder of this process.
struct SelfSignedCertificate {
    std::filesystem::path folder;
    std::filesystem::path cert, key;

    SelfSignedCertificate() {
        folder = std::filesystem::temp_directory_path() / ("tt_net_" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder);
        cert = folder / "cert.pem";
        key = folder / "key.pem";
        const std::string command =
            "openssl req -x509 -newkey ec -pkeyopt ec_paramgen_curve:prime256v1 -nodes -days 1 -subj "
            "/CN=localhost"
            " -addext subjectAltName=DNS:localhost,IP:127.0.0.1 -keyout '" +
            key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
        if (std::system(command.c_str()) != 0)
            throw std::runtime_error("openssl could not make a certificate");
    }
    ~SelfSignedCertificate() {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
};

// Runs a server on 127.0.0.1 on a free port until destroyed.
class LoopbackServer {
public:
    explicit LoopbackServer(const SelfSignedCertificate* tls = nullptr) {
        if (tls) {
            server_ = std::make_unique<httplib::SSLServer>(tls->cert.c_str(), tls->key.c_str());
        } else {
            server_ = std::make_unique<httplib::Server>();
        }
        scheme_ = tls ? "https" : "http";
    }
    ~LoopbackServer() { Stop(); }

    httplib::Server& Routes() { return *server_; }

    void Start() {
        port_ = server_->bind_to_any_port("127.0.0.1");
        if (port_ <= 0) throw std::runtime_error("no free loopback port");
        thread_ = std::thread([this] { server_->listen_after_bind(); });
        while (!server_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    void Stop() {
        if (!thread_.joinable()) return;
        server_->stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    int port_ = 0;
    std::thread thread_;
};

// Work posted from worker threads, run when the test (the "main thread") drains the queue.
class MainQueue {
public:
    std::function<void(std::function<void()>)> Poster() {
        return [this](std::function<void()> work) {
            {
                std::lock_guard lock(mutex_);
                queue_.push_back(std::move(work));
            }
            wake_.notify_all();
        };
    }
    // Runs posted work until `done` holds; false if nothing more arrived for a long time (a hang guard).
    bool RunUntil(const std::function<bool()>& done) {
        while (!done())
            if (!RunOne()) return false;
        return true;
    }
    // Waits until work is queued, without running it; false if none came for a long time.
    bool WaitForWork() {
        std::unique_lock lock(mutex_);
        return wake_.wait_for(lock, std::chrono::seconds(60), [&] { return !queue_.empty(); });
    }
    // Waits for one piece of posted work and runs it; false if none came for a long time.
    bool RunOne() {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            if (!wake_.wait_for(lock, std::chrono::seconds(60), [&] { return !queue_.empty(); }))
                return false;
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        work();
        return true;
    }
    std::size_t Pending() {
        std::lock_guard lock(mutex_);
        return queue_.size();
    }

private:
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> queue_;
};

// Lets a handler hold its answer until the test releases it.
class Gate {
public:
    void Wait() {
        std::unique_lock lock(mutex_);
        open_.wait(lock, [&] { return isOpen_; });
    }
    void Open() {
        {
            std::lock_guard lock(mutex_);
            isOpen_ = true;
        }
        open_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable open_;
    bool isOpen_ = false;
};

}  // namespace tt::testing
