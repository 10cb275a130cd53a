#pragma once

namespace tt {

// Haptic feedback of the device. The on switch follows the player's settings.
class VibrationData {
public:
    static bool IsOn() { return isOn; }
    static void SetIsOn(bool value) { isOn = value; }

private:
    static inline bool isOn = true;
};

}  // namespace tt
