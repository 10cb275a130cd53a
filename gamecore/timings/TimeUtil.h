#pragma once
// The one place game code asks for the current time: UTC milliseconds since the Unix epoch.
#include <chrono>
#include <cstdint>
#include <memory>

#include "engine/core/Event.h"
#include "gamecore/timings/ITimeWorker.h"

namespace tt {

class TimeUtil {
public:
    // Installs the worker once per process; later calls are ignored.
    static void InitWorker(std::shared_ptr<ITimeWorker> timeWorker);
    // The same for a worker owned elsewhere (the time helper component); it calls Uninstall
    // when it goes away.
    static void InitWorker(ITimeWorker& timeWorker);
    // Forgets the worker if it is the installed one; asking for the time then fails until
    // another is installed.
    static void Uninstall(ITimeWorker& timeWorker);
    // Installs the device clock when no worker was installed.
    static void TryInitLocaleWorker();
    static bool HasWorker();
    // Fails (std::logic_error) before a worker is installed.
    static std::int64_t GetCurrentUtcTime();
    static std::chrono::system_clock::time_point CurrentDate();
    static void RefreshConnection();

    static Event<> onConnectionError;
    static Event<> onConnectionRestore;
    static Event<> onConnectionStart;

    // Tests only: forget the installed worker so another can be installed.
    static void ResetForTests();
};

}  // namespace tt
