#pragma once
// Work handed to the main thread from any thread. The host runs it once a frame, before Update.
#include <functional>

namespace tt {

class MainThreadDispatcher {
public:
    // Safe from any thread.
    static void Post(std::function<void()> job);
    // Runs the jobs posted before this call, in order; jobs they post run next time. A job that
    // throws is logged and the rest still run. Returns how many ran.
    static std::size_t RunPending();
    static std::size_t PendingCount();
    // Drops every queued job (tests, shutdown).
    static void Clear();
};

}  // namespace tt
