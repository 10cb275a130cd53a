#pragma once
// The start-up waits for three services: the remote configuration, the text table and the trusted
// time. None of them may hold the loading for ever: each has a time-out after which the game goes
// on with what it has (packaged and stored configuration values, the packaged or cached texts, the
// device clock) and the log says so. The loading scene calls Update every frame with the real time.
#include <array>
#include <cstdint>

#include "engine/core/Event.h"

namespace tt {

// How long each start-up service may take, real-time milliseconds.
struct StartupWaitLimits {
    std::int64_t remoteConfigMs = 12000;  // the fetch itself gives up after 10 s
    std::int64_t textsMs = 10000;
    std::int64_t timeMs = 12000;  // the time request itself gives up after 10 s
};

class StartupWait {
public:
    enum class Service { RemoteConfig = 0, Texts = 1, Time = 2 };

    using Limits = StartupWaitLimits;

    explicit StartupWait(Limits limits = {}) : limits_(limits) {}

    // Raised once for a service that did not answer in time; the handler switches it to its
    // offline data (for the configuration: RemoteConfigData::CreateRootFromActiveValues).
    Event<Service> onTimedOut;

    // The waiting starts now (real-time milliseconds).
    void Start(std::int64_t nowMs);
    // The service has answered; an answer after its time-out changes nothing here.
    void MarkReady(Service service);
    // Gives up on services past their time-out; true once all three are settled.
    bool Update(std::int64_t nowMs);

    bool IsReady(Service service) const { return state_[Index(service)] != State::Waiting; }
    bool HasTimedOut(Service service) const { return state_[Index(service)] == State::TimedOut; }
    bool AllReady() const;

    static const char* Name(Service service);

private:
    enum class State { Waiting, Answered, TimedOut };
    static std::size_t Index(Service service) { return static_cast<std::size_t>(service); }
    std::int64_t LimitOf(Service service) const;

    Limits limits_;
    std::int64_t startMs_ = 0;
    bool started_ = false;
    std::array<State, 3> state_{State::Waiting, State::Waiting, State::Waiting};
};

}  // namespace tt
