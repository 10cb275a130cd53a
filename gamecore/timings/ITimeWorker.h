#pragma once
#include <cstdint>

#include "engine/core/Event.h"

namespace tt {

// A source of the current UTC time. The remote worker asks a time server; the local one reads the
// device clock. Events are raised on the main thread.
class ITimeWorker {
public:
    virtual ~ITimeWorker() = default;
    virtual Event<>& OnConnectionError() = 0;
    virtual Event<>& OnCompleteGetTime() = 0;
    virtual Event<>& OnTryGetTime() = 0;
    virtual std::int64_t GetCurrentUTCTimeMills() = 0;
    virtual void Refresh() = 0;
};

}  // namespace tt
