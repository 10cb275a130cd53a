#pragma once
// The analytics services of the process: one HTTP client and the service clients that the game's
// analytics records create at start-up. Without an address the services are off: no client is
// made and the records drop their events. The clients are ticked once a frame (their batches and
// retries) and keep their queues on disk in `queueFolder`, one file each.
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "sdk/analytics/AppMetricaClient.h"
#include "sdk/analytics/MeasurementClient.h"
#include "sdk/net/HttpClient.h"

namespace tt {

class AnalyticsPlatform {
public:
    struct Config {
        std::string url;  // empty = analytics off
        std::string apiSecret;
        std::filesystem::path queueFolder;
        std::string installationId;
        EventUploader::Clock nowMs;  // UTC milliseconds; the system clock when not set
        EventUploader::Options upload;
    };

    explicit AnalyticsPlatform(Config config);
    ~AnalyticsPlatform();
    AnalyticsPlatform(const AnalyticsPlatform&) = delete;
    AnalyticsPlatform& operator=(const AnalyticsPlatform&) = delete;

    bool Enabled() const { return !config_.url.empty(); }
    // Null when the services are off. The platform owns the clients.
    MeasurementClient* CreateMeasurement(std::string_view appId);
    AppMetricaClient* CreateAppMetrica(AppMetricaClient::Config config);

    void Tick();
    // Writes the queues; first waits up to `waitForAnswer` for batches in flight (at quit).
    void Persist(std::chrono::milliseconds waitForAnswer = std::chrono::milliseconds(0));

    // The process's platform, set by the loading scene; null until then (and in tests).
    static AnalyticsPlatform* Current();
    static void SetCurrent(AnalyticsPlatform* platform);

private:
    EventUploader::Options UploadOptions(std::string_view fileName) const;

    Config config_;
    std::vector<std::unique_ptr<MeasurementClient>> measurement_;
    std::vector<std::unique_ptr<AppMetricaClient>> appMetrica_;
    // Last member: destroyed first, so no answer reaches a destroyed client.
    std::unique_ptr<HttpClient> http_;
};

}  // namespace tt
