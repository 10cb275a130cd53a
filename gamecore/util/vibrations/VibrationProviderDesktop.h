#pragma once
// Vibration on the desktop: the rumble of a game controller, or of another haptic device, when one
// is plugged in (engine/host/Rumble.h). Pulses of a pattern after the first are played later.
#include "engine/host/Rumble.h"
#include "gamecore/util/vibrations/VibrationData.h"

namespace tt {

class VibrationProviderDesktop final : public EffectVibrationProvider {
public:
    VibrationProviderDesktop();
    ~VibrationProviderDesktop() override;

    void VibrateMls(std::int64_t milliseconds) override;
    bool HasVibrator() override;
    void VibratePattern(const std::vector<std::int64_t>& pattern) override;
    void RunPredefinedEffect(VibrationEffect::PredefinedEffect effect) override;
    int ApiLevel() const override { return 0; }

private:
    Rumble rumble_;
};

}  // namespace tt
