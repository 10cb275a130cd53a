/*
 * Holds the one time worker of the process and answers time queries from it. InitWorker also links
 * the worker's three events to the static ones, so game code can subscribe there without knowing
 * which worker is installed or when.
 */
#include "gamecore/timings/TimeUtil.h"

#include <stdexcept>

#include "gamecore/timings/LocalTimeHelper.h"

namespace tt {
namespace {

struct Installed {
    std::shared_ptr<ITimeWorker> worker;
    ScopedConnection error, complete, start;
};

Installed& Current() {
    // Created on first use, so it does not depend on the order in which static objects of other
    // sources are built.
    static Installed installed;
    return installed;
}

void ForgetWorker() {
    Current() = Installed{};
}

}  // namespace

Event<> TimeUtil::onConnectionError;
Event<> TimeUtil::onConnectionRestore;
Event<> TimeUtil::onConnectionStart;

std::int64_t LocalTimeHelper::GetCurrentUTCTimeMills() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

void TimeUtil::InitWorker(std::shared_ptr<ITimeWorker> timeWorker) {
    Installed& c = Current();
    // The first worker wins, and a null one is ignored rather than installed.
    if (c.worker || !timeWorker) return;
    c.worker = std::move(timeWorker);
    c.error = c.worker->OnConnectionError().Subscribe([] { onConnectionError.Invoke(); });
    c.complete = c.worker->OnCompleteGetTime().Subscribe([] { onConnectionRestore.Invoke(); });
    c.start = c.worker->OnTryGetTime().Subscribe([] { onConnectionStart.Invoke(); });
}

void TimeUtil::InitWorker(ITimeWorker& timeWorker) {
    // The empty deleter means the pointer owns nothing: the worker must call Uninstall before it
    // is destroyed.
    InitWorker(std::shared_ptr<ITimeWorker>(&timeWorker, [](ITimeWorker*) {}));
}

void TimeUtil::Uninstall(ITimeWorker& timeWorker) {
    // Compared by address, so a worker that was never installed cannot remove another one.
    if (Current().worker.get() == &timeWorker) ForgetWorker();
}

void TimeUtil::TryInitLocaleWorker() {
    if (!Current().worker) InitWorker(std::make_shared<LocalTimeHelper>());
}

bool TimeUtil::HasWorker() {
    return Current().worker != nullptr;
}

std::int64_t TimeUtil::GetCurrentUtcTime() {
    if (!Current().worker) throw std::logic_error("TimeUtil: no time worker installed");
    return Current().worker->GetCurrentUTCTimeMills();
}

std::chrono::system_clock::time_point TimeUtil::CurrentDate() {
    return std::chrono::system_clock::time_point(std::chrono::milliseconds(GetCurrentUtcTime()));
}

void TimeUtil::RefreshConnection() {
    if (Current().worker) Current().worker->Refresh();
}

void TimeUtil::ResetForTests() {
    ForgetWorker();
}

}  // namespace tt
