#pragma once
// The command line of trinket-trove.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>

#include "engine/host/HostOptions.h"

namespace tt {

struct AppOptions {
    HostOptions host;
    // Saves, stored settings and the log (empty: the user's data folder).
    std::filesystem::path dataDir;
    // A settings file read over the defaults (empty: the defaults only).
    std::filesystem::path settings;
    // The built-in player: "win" (plain --autoplay) or "lose"; empty when off.
    std::string autoplay;
    // With --autoplay: print the built-in player's touches for a driver to send (the browser test).
    bool relayTouches = false;
    // Recorded input events to replay (empty: none).
    std::filesystem::path input;
    // The link the game is opened through, as a platform passes it ("trinkettrove://open?starter").
    std::string deepLink;
    // Test-only, not in the help: the process crashes at this frame (the crash reporter's tests).
    std::int64_t crashAtFrame = 0;
    bool help = false;
};

struct AppOptionsResult {
    AppOptions options;
    // Empty when the command line is good; else what is wrong, naming the option.
    std::string error;
};

// args without the program name. Options take their value as the next argument or after '='.
AppOptionsResult ParseAppOptions(std::span<const std::string_view> args);
AppOptionsResult ParseAppOptions(int argc, char** argv);

std::string UsageLine();
std::string HelpText();

}  // namespace tt
