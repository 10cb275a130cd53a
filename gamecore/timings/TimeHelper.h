#pragma once
// Trusted current time: asks the time service (an HTTPS callable function) for the UTC time and
// then advances it by the frames' scaled durations, so that moving the device clock does not move
// game time. It starts from the device clock and stands still while the game is in the background.
// A component: it lives on an object that survives scene changes; once started, a routine ticks it
// every frame (TickFrame), the first frame asking the service.
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/MainThreadDispatcher.h"
#include "gamecore/protect/ProtectLongVar.h"
#include "gamecore/settings/GameSettings.h"
#include "gamecore/timings/ITimeWorker.h"
#include "sdk/net/HttpClient.h"

namespace tt {

struct HttpResponse;

class TimeHelper final : public Component, public ITimeWorker {
public:
    // Follows the application's pause notifications from construction to destruction.
    // Answers are handed to `poster` to run on the main thread. `caFile` adds trusted
    // certificates (loopback tests); empty = the system's.
    explicit TimeHelper(TimeServiceSettings settings, HttpClient::Poster poster = &MainThreadDispatcher::Post,
                        std::string caFile = {});
    ~TimeHelper() override;

    Event<>& OnConnectionError() override { return onConnectionError_; }
    Event<>& OnCompleteGetTime() override { return onCompleteGetTime_; }
    Event<>& OnTryGetTime() override { return onTryGetTime_; }
    std::int64_t GetCurrentUTCTimeMills() override { return remoteUtcTime_.Value(); }
    void Refresh() override { UpdateTimeFromRemote(); }

    // One frame of the game: the first asks the service, every later one adds its scaled
    // duration. Fractions of a millisecond are carried over, so the time does not fall behind.
    void TickFrame(double scaledDeltaSeconds);
    // Going to the background stops the time; coming back asks the service again.
    void OnApplicationPause(bool paused);
    // Sends one request; the answer (or the failure) arrives on the main thread.
    void UpdateTimeFromRemote();

    const std::string& EndPoint() const { return settings_.url; }

    // The request body: {"data": <the JSON text of the call parameters>}.
    const std::string& CallStringParam();

    // The service's time in an answer (UTC milliseconds), or what is wrong with the answer.
    struct Answer {
        std::optional<std::int64_t> utcMs;
        std::string failure;
    };
    static Answer ReadAnswer(const HttpResponse& response);

protected:
    void Start() override;

private:
    Routine TickEveryFrame();
    void OnAnswer(const HttpResponse& response);
    void Fail(const std::string& why);

    Event<> onConnectionError_;
    Event<> onCompleteGetTime_;
    Event<> onTryGetTime_;

    TimeServiceSettings settings_;
    std::string caFile_;
    std::string callStringParam_;
    // Masked in memory, like the balances, so a memory editor cannot move the time.
    ProtectLongVar remoteUtcTime_;
    double pendingFractionMs_ = 0;
    bool isStarted_ = false;
    bool isInBackground_ = false;
    // The pause subscription; answers that arrive after this helper is gone are dropped.
    ConnectionSet connections_;
    // Last: destroyed first, so no request outlives the helper's state.
    HttpClient http_;
};

}  // namespace tt
