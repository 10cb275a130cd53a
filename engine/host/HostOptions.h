#pragma once
// How the program wants its frames: in a window or headless, the size, screenshots, a fixed
// number of frames, fixed frame durations.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Application.h"

namespace tt {

struct HostOptions {
    bool headless = false;
    int width = 720;
    int height = 1280;
    // Headless only: draw every frame, not only those written as screenshots.
    bool renderAll = false;
    // The last frame is written here as PNG (empty: none).
    std::filesystem::path screenshot;
    // Every N frames a numbered picture beside the screenshot: <stem>_000300.png (0: none).
    int screenshotEvery = 0;
    // Quit after this many frames (0: run until asked to quit).
    std::int64_t frames = 0;
    // Every frame lasts this many milliseconds of game time (0: the real time).
    double fixedDtMs = 0;
    // At quit the process's vitals are written here as JSON (empty: not recorded).
    std::filesystem::path statsFile;
    SafeAreaInsets safeArea;
    bool vsync = true;
    std::string title = "Trinket Trove";
};

}  // namespace tt
