/*
 * Reads UTC milliseconds from the device clock on each call; its three events exist only to
 * satisfy the interface, and Refresh does nothing since there is nothing to ask.
 */
#pragma once
#include "gamecore/timings/ITimeWorker.h"

namespace tt {

// The device clock. Its events are never raised.
class LocalTimeHelper final : public ITimeWorker {
public:
    Event<>& OnConnectionError() override { return onConnectionError_; }
    Event<>& OnCompleteGetTime() override { return onCompleteGetTime_; }
    Event<>& OnTryGetTime() override { return onTryGetTime_; }
    std::int64_t GetCurrentUTCTimeMills() override;
    void Refresh() override {}

private:
    Event<> onConnectionError_;
    Event<> onCompleteGetTime_;
    Event<> onTryGetTime_;
};

}  // namespace tt
