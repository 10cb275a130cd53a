/*
 * Turns reports into JSON items, queues them in the uploader and later shapes a batch of them into
 * one POST. Each item carries a "kind" tag, which the Report methods set and BuildRequest uses to
 * sort it into events or profiles. The reporting call itself sends nothing; the uploader's Tick
 * calls back into BuildRequest.
 */
#include "sdk/analytics/AppMetricaClient.h"

#include "engine/core/Log.h"

namespace tt {

using nlohmann::json;

// The callback keeps `this`, so the client must stay at one address. config_ is declared before
// uploader_, so config_.upload is ready when the uploader takes it.
AppMetricaClient::AppMetricaClient(Config config, HttpClient& http, EventUploader::Clock nowMs)
    : config_(std::move(config)),
      uploader_(
          "appmetrica", config_.upload, http,
          [this](const std::vector<EventUploader::QueuedEvent>& batch) { return BuildRequest(batch); },
          std::move(nowMs)) {}

void AppMetricaClient::ReportEvent(std::string_view name) {
    if (config_.isLogs) log::Info("Analytics (appmetrica): event \"{}\"", name);
    uploader_.Push(json{{"kind", "event"}, {"event_name", name}});
}

void AppMetricaClient::ReportEvent(std::string_view name, std::string_view jsonText) {
    if (config_.isLogs) log::Info("Analytics (appmetrica): event \"{}\" {}", name, jsonText);
    uploader_.Push(json{{"kind", "event"}, {"event_name", name}, {"event_json", jsonText}});
}

void AppMetricaClient::ReportUserProfileAttribute(std::string_view name, std::string_view value) {
    uploader_.Push(json{{"kind", "profile"}, {"attributes", json{{std::string(name), value}}}});
    // Asked for after the push, so a Tick in between cannot use up the request before the
    // attribute is queued.
    uploader_.SendSoon();
}

HttpRequest AppMetricaClient::BuildRequest(const std::vector<EventUploader::QueuedEvent>& batch) const {
    json events = json::array();
    json profiles = json::array();
    for (const EventUploader::QueuedEvent& queued : batch) {
        json item = queued.item;
        const bool isProfile = item.value("kind", "") == "profile";
        // The tag is for sorting here and does not go to the service.
        item.erase("kind");
        if (isProfile) {
            // Whole seconds, rounded down: 1700000000999 ms becomes 1700000000.
            item["profile_timestamp"] = queued.timeMs / 1000;
            profiles.push_back(std::move(item));
        } else {
            item["event_timestamp"] = queued.timeMs / 1000;
            events.push_back(std::move(item));
        }
    }
    HttpRequest request;
    request.method = "POST";
    request.url = config_.url + "/appmetrica/events";
    request.headers = {{"Content-Type", "application/json"}};
    request.body = json{
        {"application_id", config_.apiKey},
        {"appmetrica_device_id", config_.deviceId},
        {"events", events},
        {"profiles",
         profiles}}.dump();
    return request;
}

}  // namespace tt
