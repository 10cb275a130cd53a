#pragma once
// The first analytics service's client: events and user properties sent in the measurement protocol
// (POST <url>/mp/collect?firebase_app_id=<app id>[&api_secret=<secret>], a JSON body of
// app_instance_id, user_properties and up to 25 events), through an EventUploader.
//
// Names the protocol would refuse (longer than 40 characters, not [A-Za-z0-9_] starting with a
// letter) are logged and dropped; texts are cut to the protocol's limits (values 100 characters,
// user property values 36). Each event keeps the moment it was logged (timestamp_micros), so events
// sent late are dated right.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "sdk/analytics/EventUploader.h"

namespace tt {

class MeasurementClient {
public:
    using Value = std::variant<std::string, double>;
    using Parameters = std::vector<std::pair<std::string, Value>>;

    struct Config {
        std::string url;            // the service's base address
        std::string appId;          // the application's identifier at the service
        std::string apiSecret;      // may be empty; never logged
        std::string appInstanceId;  // this installation
        EventUploader::Options upload;
    };

    MeasurementClient(Config config, HttpClient& http, EventUploader::Clock nowMs);

    // Any thread.
    void LogEvent(std::string_view name, const Parameters& parameters = {});
    void SetUserProperty(std::string_view name, std::string_view value);

    EventUploader& Uploader() { return uploader_; }

    // [A-Za-z][A-Za-z0-9_]{0,39}
    static bool IsValidName(std::string_view name);

private:
    HttpRequest BuildRequest(const std::vector<EventUploader::QueuedEvent>& batch) const;

    Config config_;
    mutable std::mutex mutex_;
    std::map<std::string, std::string> userProperties_;
    EventUploader uploader_;
};

}  // namespace tt
