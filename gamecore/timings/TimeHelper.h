#pragma once
// Trusted current time: asks the time service (an HTTPS callable function) for the UTC time and
// then advances it by the frames' scaled durations, so that moving the device clock does not move
// game time. It starts from the device clock and stands still while the game is in the background.
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>

#include "gamecore/settings/GameSettings.h"
#include "gamecore/timings/ITimeWorker.h"

namespace tt {

class HttpClient;
struct HttpResponse;

class TimeHelper final : public ITimeWorker {
public:
    // `caFile` adds trusted certificates (loopback tests); empty = the system's.
    TimeHelper(HttpClient& http, TimeServiceSettings settings, std::string caFile = {});
    ~TimeHelper() override;

    Event<>& OnConnectionError() override { return onConnectionError; }
    Event<>& OnCompleteGetTime() override { return onCompleteGetTime; }
    Event<>& OnTryGetTime() override { return onTryGetTime; }
    std::int64_t GetCurrentUTCTimeMills() override { return remoteUtcTime; }
    void Refresh() override { UpdateTimeFromRemote(); }

    // One frame of the game: the first asks the service, every later one adds its scaled
    // duration. Fractions of a millisecond are carried over, so the time does not fall behind.
    void TickFrame(double scaledDeltaSeconds);
    // Going to the background stops the time; coming back asks the service again.
    void OnApplicationPause(bool paused);
    // Sends one request; the answer (or the failure) arrives on the main thread.
    void UpdateTimeFromRemote();

    const std::string& EndPoint() const { return settings_.url; }
    void SetEndPoint(std::string url) { settings_.url = std::move(url); }

    // The request body: {"data": <the JSON text of the call parameters>}.
    const std::string& CallStringParam();

private:
    void OnAnswer(const HttpResponse& response);
    void Fail(const std::string& why);

    Event<> onConnectionError;
    Event<> onCompleteGetTime;
    Event<> onTryGetTime;

    HttpClient& http_;
    TimeServiceSettings settings_;
    std::string caFile_;
    std::string callStringParam_;
    std::int64_t remoteUtcTime = 0;
    double pendingFractionMs_ = 0;
    bool isStarted_ = false;
    bool isInBackground_ = false;
    // Answers that arrive after this helper is gone are dropped.
    std::shared_ptr<TimeHelper*> alive_;
};

}  // namespace tt
