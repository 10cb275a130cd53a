/*
 * Plays pulses, patterns and predefined effects through one Rumble member. ApiLevel is 0 here, so
 * the inherited Vibrate asks for pulses and patterns; RunPredefinedEffect imitates the platform's
 * effects for code that calls it directly.
 */
#include "gamecore/util/vibrations/VibrationProviderDesktop.h"

#include <algorithm>

namespace tt {

VibrationProviderDesktop::VibrationProviderDesktop() = default;
VibrationProviderDesktop::~VibrationProviderDesktop() = default;

void VibrationProviderDesktop::VibrateMls(std::int64_t milliseconds) {
    rumble_.Pulse(milliseconds);
}

bool VibrationProviderDesktop::HasVibrator() {
    return rumble_.Available();
}

void VibrationProviderDesktop::VibratePattern(const std::vector<std::int64_t>& pattern) {
    if (!rumble_.Available()) return;
    // Time from the start of the pattern to the current entry. For {0, 150, 50, 150} the first
    // pulse starts at once for 150 ms, and the second is scheduled at 0 + 150 + 50 = 200 ms.
    std::int64_t at = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        // A negative entry counts as 0, so the start times never run backwards.
        const std::int64_t length = std::max<std::int64_t>(pattern[i], 0);
        if (i % 2 == 1) {  // the odd entries vibrate
            if (at == 0) {
                rumble_.Pulse(length);
            } else {
                rumble_.PulseLater(at, length);
            }
        }
        at += length;
    }
}

void VibrationProviderDesktop::RunPredefinedEffect(VibrationEffect::PredefinedEffect effect) {
    switch (effect) {
        case VibrationEffect::PredefinedEffect::Tick:
            VibrateMls(30);
            break;
        case VibrationEffect::PredefinedEffect::Click:
            VibrateMls(60);
            break;
        case VibrationEffect::PredefinedEffect::DoubleClick:
            VibratePattern({0, 60, 80, 60});
            break;
        case VibrationEffect::PredefinedEffect::Heavy:
            VibrateMls(200);
            break;
    }
}

}  // namespace tt
