/*
 * Passes error messages on to one process-wide handler that can be replaced at run time. Both
 * reporting calls go through Send, which copies the handler under the mutex.
 */
#include "gamecore/model/CrashReport.h"

#include <mutex>

#include "engine/core/Log.h"

namespace tt {
namespace {

struct State {
    std::mutex mutex;
    CrashReport::Handler handler;
};

State& Get() {
    static State state;
    return state;
}

void Send(CrashReport::Kind kind, std::string_view message) {
    CrashReport::Handler handler;
    {
        std::lock_guard lock(Get().mutex);
        handler = Get().handler;
    }
    // Called outside the lock, so a handler may report again or replace itself without
    // deadlocking.
    if (handler) handler(kind, message);
}

}  // namespace

void CrashReport::Log(std::string_view message) {
    log::Error("{}", message);
    Send(Kind::Log, message);
}

void CrashReport::RecordException(std::string_view message) {
    Send(Kind::Exception, message);
}

void CrashReport::SetHandler(Handler handler) {
    std::lock_guard lock(Get().mutex);
    Get().handler = std::move(handler);
}

}  // namespace tt
