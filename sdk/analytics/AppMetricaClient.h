#pragma once
// The second analytics service's client. Its own upload format, modelled on the service's import
// fields: POST <url>/appmetrica/events with
//   {"application_id", "appmetrica_device_id",
//    "events": [{"event_name", "event_timestamp" (Unix seconds), "event_json"?}],
//    "profiles": [{"attributes": {name: value}, "profile_timestamp"}]}
// sent through an EventUploader. The application key is the client key, not a secret.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>

#include "sdk/analytics/EventUploader.h"

namespace tt {

class AppMetricaClient {
public:
    struct Config {
        std::string url;
        std::string apiKey;
        std::string deviceId;  // this installation
        bool isLogs = false;   // every report is also logged
        bool isCrashReporting = false;
        EventUploader::Options upload;
    };

    AppMetricaClient(Config config, HttpClient& http, EventUploader::Clock nowMs);

    // Any thread.
    void ReportEvent(std::string_view name);
    void ReportEvent(std::string_view name, std::string_view jsonText);
    // One custom string attribute of the user profile, reported at once.
    void ReportUserProfileAttribute(std::string_view name, std::string_view value);
    void SendEventsBuffer() { uploader_.SendSoon(); }

    EventUploader& Uploader() { return uploader_; }

private:
    HttpRequest BuildRequest(const std::vector<EventUploader::QueuedEvent>& batch) const;

    Config config_;
    EventUploader uploader_;
};

}  // namespace tt
