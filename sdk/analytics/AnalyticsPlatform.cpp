/*
 * Connects the analytics clients to one shared HTTP client and drives them. The constructor
 * settles the clock and, when a url is set, makes the HTTP client; the Create methods then build
 * clients that borrow it. Tick and Persist pass through to each client's uploader. Current hands
 * out a non-owning pointer, which the destructor clears.
 */
#include "sdk/analytics/AnalyticsPlatform.h"

#include <atomic>
#include <chrono>

#include "engine/core/Log.h"

namespace tt {

namespace {
std::atomic<AnalyticsPlatform*> current{nullptr};

std::int64_t SystemNowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}
}  // namespace

AnalyticsPlatform::AnalyticsPlatform(Config config) : config_(std::move(config)) {
    if (!config_.nowMs) config_.nowMs = &SystemNowMs;
    if (!Enabled()) {
        log::Info("Analytics off: no address is set (services.analytics.url)");
        // http_ stays null on this path, so the Create methods must check Enabled before they
        // dereference it.
        return;
    }
    // Answers are taken on the client's own thread (the uploaders lock their state), so a quit can
    // wait for a batch in flight without running the main thread.
    http_ = std::make_unique<HttpClient>([](std::function<void()> answer) { answer(); }, 1);
    log::Info("Analytics: events go to {}", HttpClient::LoggableUrl(config_.url));
}

AnalyticsPlatform::~AnalyticsPlatform() {
    Persist();
    // Cleared while it still names this platform, so a different one set in the meantime stays
    // current.
    if (current.load() == this) current = nullptr;
    http_.reset();
}

EventUploader::Options AnalyticsPlatform::UploadOptions(std::string_view fileName) const {
    EventUploader::Options options = config_.upload;
    if (!config_.queueFolder.empty()) options.queueFile = config_.queueFolder / std::string(fileName);
    return options;
}

MeasurementClient* AnalyticsPlatform::CreateMeasurement(std::string_view appId) {
    if (!Enabled()) return nullptr;
    MeasurementClient::Config config;
    config.url = config_.url;
    config.appId = std::string(appId);
    config.apiSecret = config_.apiSecret;
    config.appInstanceId = config_.installationId;
    // The index is the number of clients made so far: the first gets analytics-measurement-0.json.
    // Clients must be created in the same order on each run to find their own queues again.
    config.upload = UploadOptions("analytics-measurement-" + std::to_string(measurement_.size()) + ".json");
    config.upload.batchSize = std::min<std::size_t>(config.upload.batchSize, 25);
    return measurement_.emplace_back(std::make_unique<MeasurementClient>(config, *http_, config_.nowMs))
        .get();
}

AppMetricaClient* AnalyticsPlatform::CreateAppMetrica(AppMetricaClient::Config config) {
    if (!Enabled()) return nullptr;
    config.url = config_.url;
    config.deviceId = config_.installationId;
    config.upload = UploadOptions("analytics-appmetrica-" + std::to_string(appMetrica_.size()) + ".json");
    return appMetrica_.emplace_back(std::make_unique<AppMetricaClient>(config, *http_, config_.nowMs)).get();
}

void AnalyticsPlatform::Tick() {
    for (auto& client : measurement_) client->Uploader().Tick();
    for (auto& client : appMetrica_) client->Uploader().Tick();
}

// The wait applies to each uploader in turn: two clients with 500 ms can hold the caller for about
// a second, plus the writes.
void AnalyticsPlatform::Persist(std::chrono::milliseconds waitForAnswer) {
    for (auto& client : measurement_) client->Uploader().Persist(waitForAnswer);
    for (auto& client : appMetrica_) client->Uploader().Persist(waitForAnswer);
}

AnalyticsPlatform* AnalyticsPlatform::Current() {
    return current.load();
}

void AnalyticsPlatform::SetCurrent(AnalyticsPlatform* platform) {
    current = platform;
}

}  // namespace tt
