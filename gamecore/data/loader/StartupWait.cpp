/*
 * Keeps one state per service, which leaves Waiting either by an answer (MarkReady) or by the
 * clock (Update). Both act only on a service that is still Waiting, so whichever comes first wins
 * and a settled service stays as it is. Every limit counts from the single start time, not from
 * the end of another service's wait.
 */
#include "gamecore/data/loader/StartupWait.h"

#include "engine/core/Log.h"

namespace tt {

namespace {

const char* OfflineData(StartupWait::Service service) {
    switch (service) {
        case StartupWait::Service::RemoteConfig:
            return "the packaged records and the values stored before are used";
        case StartupWait::Service::Texts:
            return "the packaged or cached texts are used";
        default:
            return "the device clock is used";
    }
}

}  // namespace

const char* StartupWait::Name(Service service) {
    switch (service) {
        case Service::RemoteConfig:
            return "remote configuration";
        case Service::Texts:
            return "text table";
        default:
            return "time service";
    }
}

std::int64_t StartupWait::LimitOf(Service service) const {
    switch (service) {
        case Service::RemoteConfig:
            return limits_.remoteConfigMs;
        case Service::Texts:
            return limits_.textsMs;
        default:
            return limits_.timeMs;
    }
}

void StartupWait::Start(std::int64_t nowMs) {
    startMs_ = nowMs;
    started_ = true;
}

void StartupWait::MarkReady(Service service) {
    State& state = state_[Index(service)];
    if (state == State::Waiting) state = State::Answered;
}

bool StartupWait::Update(std::int64_t nowMs) {
    // Without an earlier Start the clock begins here, with 0 ms elapsed on this frame.
    if (!started_) Start(nowMs);
    for (Service service : {Service::RemoteConfig, Service::Texts, Service::Time}) {
        State& state = state_[Index(service)];
        // Reaching the limit is enough: started at 500 with a limit of 10000, texts still wait at
        // 10499 and are given up at 10500.
        if (state != State::Waiting || nowMs - startMs_ < LimitOf(service)) continue;
        // Set before the event is raised, so a MarkReady called by a handler changes nothing.
        state = State::TimedOut;
        log::Warning("The {} did not answer within {} ms: {}", Name(service), LimitOf(service),
                     OfflineData(service));
        onTimedOut.Invoke(service);
    }
    return AllReady();
}

bool StartupWait::AllReady() const {
    for (State state : state_) {
        if (state == State::Waiting) return false;
    }
    return true;
}

}  // namespace tt
