#pragma once
#include "gamecore/timings/ITimeWorker.h"

namespace tt {

// The device clock. Its events are never raised.
class LocalTimeHelper final : public ITimeWorker {
public:
    Event<>& OnConnectionError() override { return onConnectionError; }
    Event<>& OnCompleteGetTime() override { return onCompleteGetTime; }
    Event<>& OnTryGetTime() override { return onTryGetTime; }
    std::int64_t GetCurrentUTCTimeMills() override;
    void Refresh() override {}

private:
    Event<> onConnectionError;
    Event<> onCompleteGetTime;
    Event<> onTryGetTime;
};

}  // namespace tt
