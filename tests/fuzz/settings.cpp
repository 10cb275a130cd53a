// The settings file given with --settings.
#include "gamecore/settings/GameSettings.h"
#include "tests/fuzz/FuzzTarget.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    tt::fuzz::QuietLog();
    static const tt::GameSettings defaults = tt::GameSettings::Load();
    // A fresh copy for each input: the overlay changes it in place, so one run's values never
    // reach the next.
    tt::GameSettings settings = defaults;
    try {
        settings.OverlayText(tt::fuzz::Text(data, size), "fuzz.json");
    } catch (const std::exception&) {
    }
    return 0;
}
