/*
 * Checks and trims events as they are logged, queues them in the uploader and builds the service's
 * request when a batch is due. Events and user properties travel differently: an event is queued
 * with its time, while a property is held in a map and attached to each batch built afterwards.
 * Logging can happen on any thread while Tick builds a request, so the map has its own mutex.
 */
#include "sdk/analytics/MeasurementClient.h"

#include <cctype>

#include "engine/core/Log.h"

namespace tt {

using nlohmann::json;

namespace {

constexpr std::size_t kMaxParameters = 25;
constexpr std::size_t kMaxValueLength = 100;
constexpr std::size_t kMaxUserPropertyLength = 36;

// The limit counts bytes. The loop steps back while the first byte to be cut off is a UTF-8
// continuation byte: with a limit of 36 and a two-byte letter at bytes 35 and 36, it moves to 35
// and drops the whole letter. text[end] is in range because shorter texts have already returned.
std::string Cut(std::string_view text, std::size_t limit) {
    if (text.size() <= limit) return std::string(text);
    // Never split a UTF-8 sequence.
    std::size_t end = limit;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;
    return std::string(text.substr(0, end));
}

// Query values travel percent-encoded (an application id holds ':').
std::string QueryValue(std::string_view text) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += static_cast<char>(c);
        } else {
            // The high and low four bits each give one hex digit: ':' is 0x3A and becomes %3A. The
            // unsigned copy keeps the index within 0 to 15 for bytes above 127.
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace

MeasurementClient::MeasurementClient(Config config, HttpClient& http, EventUploader::Clock nowMs)
    : config_(std::move(config)),
      uploader_(
          "measurement", config_.upload, http,
          [this](const std::vector<EventUploader::QueuedEvent>& batch) { return BuildRequest(batch); },
          std::move(nowMs)) {}

bool MeasurementClient::IsValidName(std::string_view name) {
    // The casts matter: passing a negative char to the cctype functions is undefined behaviour.
    if (name.empty() || name.size() > 40 || !std::isalpha(static_cast<unsigned char>(name[0]))) return false;
    for (char c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
    }
    return true;
}

void MeasurementClient::LogEvent(std::string_view name, const Parameters& parameters) {
    if (!IsValidName(name)) {
        log::Warning("Analytics (measurement): the event name \"{}\" is not allowed; not sent",
                     Cut(name, 60));
        return;
    }
    json params = json::object();
    for (const auto& [key, value] : parameters) {
        // Counts the parameters accepted so far, so refused names use up no place and a repeated
        // key overwrites its earlier value.
        if (params.size() >= kMaxParameters) break;
        if (!IsValidName(key)) {
            log::Warning("Analytics (measurement): parameter \"{}\" of \"{}\" is not allowed; left out",
                         Cut(key, 60), name);
            continue;
        }
        if (const auto* text = std::get_if<std::string>(&value)) {
            params[key] = Cut(*text, kMaxValueLength);
        } else {
            params[key] = std::get<double>(value);
        }
    }
    // Without an engagement time the service's live view shows nothing.
    if (!params.contains("engagement_time_msec")) params["engagement_time_msec"] = 1;
    uploader_.Push(json{{"name", name}, {"params", params}});
}

// Queues nothing by itself: the value goes out with the next batch of events. Events still waiting
// from before the change carry the new value as well. Names are held to 24 characters here,
// tighter than the 40 for events.
void MeasurementClient::SetUserProperty(std::string_view name, std::string_view value) {
    if (name.size() > 24 || !IsValidName(name)) {
        log::Warning("Analytics (measurement): the user property name \"{}\" is not allowed", Cut(name, 60));
        return;
    }
    std::lock_guard lock(mutex_);
    userProperties_[std::string(name)] = Cut(value, kMaxUserPropertyLength);
}

HttpRequest MeasurementClient::BuildRequest(const std::vector<EventUploader::QueuedEvent>& batch) const {
    json events = json::array();
    for (const EventUploader::QueuedEvent& queued : batch) {
        json event = queued.item;
        // Milliseconds to microseconds: 1700000000123 becomes 1700000000123000.
        event["timestamp_micros"] = queued.timeMs * 1000;
        events.push_back(std::move(event));
    }
    json properties = json::object();
    {
        std::lock_guard lock(mutex_);
        for (const auto& [name, value] : userProperties_) properties[name] = json{{"value", value}};
    }
    json body{{"app_instance_id", config_.appInstanceId}, {"events", events}};
    // The field is left out altogether when no property has been set.
    if (!properties.empty()) body["user_properties"] = properties;

    HttpRequest request;
    request.method = "POST";
    request.url = config_.url + "/mp/collect?firebase_app_id=" + QueryValue(config_.appId);
    if (!config_.apiSecret.empty()) request.url += "&api_secret=" + QueryValue(config_.apiSecret);
    request.headers = {{"Content-Type", "application/json"}};
    request.body = body.dump();
    return request;
}

}  // namespace tt
