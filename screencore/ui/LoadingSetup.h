#pragma once
// What the loading scene needs from the program: the data and texts the start-up services fill,
// the settings naming the services, where the device files live, and the scene to load next.
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

#include "gamecore/data/loader/StartupWait.h"
#include "gamecore/localization/LocaleData.h"
#include "gamecore/settings/GameSettings.h"

namespace tt {

class MainGameData;

struct LoadingSetup {
    MainGameData* data = nullptr;
    LocaleData* locale = nullptr;
    GameSettings settings;
    std::filesystem::path dataDir;
    // Stored settings and the clock for the text download.
    LocaleServices localeServices;
    StartupWaitLimits limits;
    // Milliseconds of real time for the services' time-outs (they answer in real time, whatever
    // the frames' durations); the process's steady clock when not set.
    std::function<std::int64_t()> nowMs;
    // With fixed frame durations, frames spent waiting for the services last at least their
    // duration in real time, so a run of N frames gives the services N frames' worth of time.
    bool paceWaitToRealTime = true;
    // The game scene, loaded additively once the services have answered.
    std::string gameScene = "game";
    // The scene that lives for the whole process (it holds the time service).
    std::string processScene = "process";
    // Checks and starts the analytics and crash-report services; answers "Available" or the reason
    // they cannot run. Not set: there are none (tests).
    std::function<std::string()> startPlatform;
    // Extra trusted certificates for the time service (loopback tests); empty = the system's.
    std::string timeCaFile;
};

}  // namespace tt
