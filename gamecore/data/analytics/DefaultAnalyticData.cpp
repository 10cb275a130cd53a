/*
 * Builds the analytics records from a JSON array and forwards events and user properties to their
 * services. LoadAnalytics picks the record class by each entry's type, and Init then asks the
 * current platform for a client. Until a client exists, nothing is sent. The Firebase record turns
 * numeric text into numbers, while the AppMetrica record sends its parameters as JSON text.
 */
#include "gamecore/data/analytics/DefaultAnalyticData.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>

#include <fmt/format.h>

#include "engine/core/Log.h"
#include "gamecore/data/JsonFields.h"
#include "sdk/analytics/AnalyticsPlatform.h"

namespace tt {

template <typename V>
void VisitFields(V& v, FirebaseAnalytic& r) {
    v("idEntity", r.idEntity);
    v("nameEntity", r.nameEntity);
    v("apiKey", r.apiKey);
}

template <typename V>
void VisitFields(V& v, AppmetricaAnalytic& r) {
    v("idEntity", r.idEntity);
    v("nameEntity", r.nameEntity);
    v("apiKey", r.apiKey);
    v("apiKeyIos", r.apiKeyIos);
    v("isCrashReport", r.isCrashReport);
}

// ---- FirebaseAnalytic

void FirebaseAnalytic::Init() {
    // A repeated call keeps the first client; without a platform client_ stays empty, so a later
    // call can try again.
    if (client_) return;
    if (AnalyticsPlatform* platform = AnalyticsPlatform::Current())
        client_ = platform->CreateMeasurement(apiKey);
}

// Succeeds only when the whole text is one finite float, and leaves number untouched otherwise:
// "12" gives 12, while "12px", "1e50" and "nan" are refused. Leading space is checked by hand
// because strtof would skip it.
bool FirebaseAnalytic::ParseNumber(const std::string& text, double& number) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return false;
    // Numbers are written in the invariant format, so they are read in it too.
    char* end = nullptr;
    // strtof sets errno on a range error but does not reset it on success, so a stale ERANGE would
    // reject a good number.
    errno = 0;
    const float value = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + text.size() || errno == ERANGE || !std::isfinite(value)) return false;
    // The value has been rounded to single precision, so "0.1" arrives as about 0.10000000149.
    number = static_cast<double>(value);
    return true;
}

void FirebaseAnalytic::SendEvent(const std::string& eventName) {
    if (client_) client_->LogEvent(eventName);
}

void FirebaseAnalytic::SetUserProperty(const std::string& nameProperty, const std::string& value) {
    if (client_) client_->SetUserProperty(nameProperty, value);
}

namespace {
// Text that merely looks like a number is sent as one too: "007" becomes 7.
MeasurementClient::Value ParameterValue(const std::string& text) {
    double number = 0;
    if (FirebaseAnalytic::ParseNumber(text, number)) return number;
    return text;
}
}  // namespace

void FirebaseAnalytic::SendEvent(const std::string& eventName, const AnalyticParams& paramEvent) {
    if (!client_) return;
    // Each parameter goes out as an event of its own: two parameters log eventName twice, and none
    // log nothing. SendEventWithParameters puts them all into a single event instead.
    for (const auto& [name, text] : paramEvent) client_->LogEvent(eventName, {{name, ParameterValue(text)}});
}

void FirebaseAnalytic::SendEventWithParameters(const std::string& eventName,
                                               const AnalyticParams& paramEvent) {
    if (!client_) return;
    MeasurementClient::Parameters parameters;
    for (const auto& [name, text] : paramEvent) parameters.emplace_back(name, ParameterValue(text));
    client_->LogEvent(eventName, parameters);
}

void FirebaseAnalytic::ForceSend() {}

// ---- AppmetricaAnalytic

void AppmetricaAnalytic::Init() {
    // This runs before the client check, so a repeated Init empties the kept properties even
    // though the client stays.
    userProfile_.clear();
    if (client_) return;
    AnalyticsPlatform* platform = AnalyticsPlatform::Current();
    if (!platform) return;
    AppMetricaClient::Config config;
    config.apiKey = apiKey;
    config.isLogs = true;
    config.isCrashReporting = isCrashReport;
    client_ = platform->CreateAppMetrica(config);
}

void AppmetricaAnalytic::SendEvent(const std::string& eventName) {
    if (client_) client_->ReportEvent(eventName);
}

void AppmetricaAnalytic::SetUserProperty(const std::string& nameProperty, const std::string& value) {
    // The value is kept even without a client, and a later value for the same name replaces it.
    userProfile_[nameProperty] = value;
    if (client_) client_->ReportUserProfileAttribute(nameProperty, value);
}

void AppmetricaAnalytic::SendEvent(const std::string& eventName, const AnalyticParams& paramEvent) {
    if (!client_) return;
    Json object = Json::object();
    // Values stay strings here, so a level of 3 is written as "3", unlike the number the Firebase
    // record would send.
    for (const auto& [name, value] : paramEvent) object[name] = value;
    client_->ReportEvent(eventName, object.dump(2));
}

void AppmetricaAnalytic::ForceSend() {
    if (client_) client_->SendEventsBuffer();
}

// ---- the packaged list

std::vector<std::shared_ptr<DefaultAnalyticData>> LoadAnalytics(const std::string& text,
                                                                const std::string& source) {
    const Json document = json_fields::ParseText(text, source);
    if (!document.is_array())
        json_fields::Fail(source, "", "expected an array, found " + json_fields::KindOf(document));
    const json_fields::Reader reader(source, true);
    std::vector<std::shared_ptr<DefaultAnalyticData>> list;
    for (std::size_t i = 0; i < document.size(); ++i) {
        // Positions count from 0, so a bad type in the second entry is reported at "[1].type".
        const std::string path = fmt::format("[{}]", i);
        const Json& entry = document[i];
        // The order of the tests matters: the key is looked up only in an object, and its value is
        // read only once the key is known to exist.
        if (!entry.is_object() || !entry.contains("type") || !entry["type"].is_string())
            json_fields::Fail(source, path + ".type", "expected the name of the service's record");
        Json fields = entry;
        // The type serves only to choose the class and is no field of the records, so it is
        // removed from a copy before the reader sees it. The name itself is then taken from the
        // untouched entry.
        fields.erase("type");
        const std::string type = entry["type"].get<std::string>();
        if (type == "FirebaseAnalytic") {
            auto record = std::make_shared<FirebaseAnalytic>();
            reader.Read(fields, *record, path);
            list.push_back(std::move(record));
        } else if (type == "AppmetricaAnalytic") {
            auto record = std::make_shared<AppmetricaAnalytic>();
            reader.Read(fields, *record, path);
            list.push_back(std::move(record));
        } else {
            // A new service needs a branch above, a VisitFields function and its name in this
            // message.
            json_fields::Fail(source, path + ".type",
                              "unknown service \"" + type + "\" (FirebaseAnalytic or AppmetricaAnalytic)");
        }
    }
    return list;
}

}  // namespace tt
