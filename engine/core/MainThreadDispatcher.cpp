/*
 * Collects jobs posted from any thread and runs them in posting order on the thread that calls
 * RunPending.
 */
#include "engine/core/MainThreadDispatcher.h"

#include <exception>
#include <mutex>
#include <vector>

#include "engine/core/Log.h"

namespace tt {
namespace {

struct State {
    std::mutex mutex;
    std::vector<std::function<void()>> jobs;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

void MainThreadDispatcher::Post(std::function<void()> job) {
    // An empty function would throw when called.
    if (!job) return;
    std::lock_guard lock(Get().mutex);
    Get().jobs.push_back(std::move(job));
}

std::size_t MainThreadDispatcher::RunPending() {
    std::vector<std::function<void()>> jobs;
    {
        std::lock_guard lock(Get().mutex);
        // Jobs run outside the lock, so a job may post another; that one waits for the next
        // RunPending.
        jobs.swap(Get().jobs);
    }
    for (auto& job : jobs) {
        try {
            job();
        } catch (const std::exception& e) {
            log::Error("a job for the main thread failed: {}", e.what());
        }
    }
    // Counts failed jobs as well.
    return jobs.size();
}

std::size_t MainThreadDispatcher::PendingCount() {
    std::lock_guard lock(Get().mutex);
    return Get().jobs.size();
}

void MainThreadDispatcher::Clear() {
    // Declared outside the locked block, so the jobs are destroyed after unlocking and a
    // destructor among their captures may call Post.
    std::vector<std::function<void()>> dropped;
    {
        std::lock_guard lock(Get().mutex);
        dropped.swap(Get().jobs);
    }
}

}  // namespace tt
