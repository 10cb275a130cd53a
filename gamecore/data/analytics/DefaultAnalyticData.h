#pragma once
// The analytics back-ends as packaged records (assets/data/analytics.json, in the order the player
// sends to them). Each one is a service of the analytics platform: Init attaches it to the
// platform's client, and without a platform (analytics off, tests) it drops what it is sent.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gamecore/data/DefaultEntityData.h"
#include "gamecore/model/impl/IAnalytic.h"

namespace tt {

class MeasurementClient;
class AppMetricaClient;

class DefaultAnalyticData : public DefaultEntityData, public IAnalytic {
public:
    std::string apiKey;  // the service's application key
};

// Every event with parameters goes out as one event per parameter, each carrying that parameter
// alone: a text that reads as a number is sent as that number, any other as text.
class FirebaseAnalytic final : public DefaultAnalyticData {
public:
    void Init() override;
    void SendEvent(const std::string& eventName) override;
    void SetUserProperty(const std::string& nameProperty, const std::string& value) override;
    void SendEvent(const std::string& eventName, const AnalyticParams& paramEvent) override;
    void ForceSend() override;
    // One event carrying the whole list (for events sent to this service alone, "ad_impression").
    void SendEventWithParameters(const std::string& eventName, const AnalyticParams& paramEvent);

    // Sends to this client from now on (Init takes the platform's).
    void Attach(MeasurementClient* client) { client_ = client; }
    // The parameter as a number when its text reads as a single-precision one, else null.
    static bool ParseNumber(const std::string& text, double& number);

private:
    MeasurementClient* client_ = nullptr;
};

// Events with parameters go out as one event carrying them as indented JSON text; user properties
// are custom attributes of the user profile, reported at once.
class AppmetricaAnalytic final : public DefaultAnalyticData {
public:
    std::string apiKeyIos;  // the other mobile platform's key; not used here
    bool isCrashReport = false;

    void Init() override;
    void SendEvent(const std::string& eventName) override;
    void SetUserProperty(const std::string& nameProperty, const std::string& value) override;
    void SendEvent(const std::string& eventName, const AnalyticParams& paramEvent) override;
    void ForceSend() override;

    void Attach(AppMetricaClient* client) { client_ = client; }
    const std::map<std::string, std::string>& UserProfile() const { return userProfile_; }

private:
    AppMetricaClient* client_ = nullptr;
    std::map<std::string, std::string> userProfile_;
};

// Reads assets/data/analytics.json: a list of {"type": "FirebaseAnalytic" | "AppmetricaAnalytic",
// fields...}; DataError names the file and the entry.
std::vector<std::shared_ptr<DefaultAnalyticData>> LoadAnalytics(const std::string& text,
                                                                const std::string& source);

}  // namespace tt
