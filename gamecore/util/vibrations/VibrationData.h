#pragma once
// Haptic feedback of the device. `VibrationData` is a process-wide service: Init() installs the
// platform's provider once at start-up (before any screen can vibrate); the on switch follows the
// player's settings. Calls while the switch is off do nothing.
//
// A provider turns a feedback type into what the device can do (EffectFor below): predefined
// effects where the platform has them, else one-shot pulses; the success, error and warning types
// are patterns of pulses in the order wait, on, off, on (milliseconds).
#include <cstdint>
#include <memory>
#include <vector>

namespace tt {

class IVibrationProvider;

class VibrationData {
public:
    enum class VibrationType {
        None = 0,
        SuperLight = 1,
        Light = 2,
        Medium = 3,
        Success = 4,
        Error = 5,
        Warning = 6,
        Rigid = 7,
        Heavy = 8,
    };

    // Installs the platform's provider (the device's rumble on the desktop, nothing in the browser).
    static void Init();
    // Installs `provider` (tests; another platform).
    static void Init(std::unique_ptr<IVibrationProvider> provider);
    // The empty provider while the switch is off or the device has no vibrator, else the provider
    // in use. Null before Init when the switch is on.
    static IVibrationProvider* Provider();
    // Passes the type to the provider in use (without asking for a vibrator) while the switch is on.
    static void Vibrate(VibrationType type);
    // The game's short feedback: the override pattern once, else a pulse of overrideMls (32 ms
    // when it is -1).
    static void VibroDefault();

    static bool IsOn() { return isOn; }
    static void SetIsOn(bool value) { isOn = value; }

    static inline std::int32_t overrideMls = -1;
    static inline std::vector<std::int64_t> overridePattern;  // empty: none

private:
    static IVibrationProvider& Empty();
    static inline bool isOn = true;
    static inline std::unique_ptr<IVibrationProvider> vibrationProvider;
};

using VibrationType = VibrationData::VibrationType;

class IVibrationProvider {
public:
    virtual ~IVibrationProvider() = default;
    virtual void Vibrate(VibrationType type) = 0;
    virtual void VibrateMls(std::int64_t milliseconds) = 0;
    virtual bool HasVibrator() = 0;
};

// Does nothing; reports a vibrator so that callers need not care.
class EmptyVibrationProvider final : public IVibrationProvider {
public:
    void Vibrate(VibrationType) override {}
    void VibrateMls(std::int64_t) override {}
    bool HasVibrator() override { return true; }
};

// What a feedback type asks of the device.
struct VibrationEffect {
    enum class Kind { Nothing, Predefined, OneShot, Pattern };
    // The platform's predefined effects (values as the phone platform numbers them).
    enum class PredefinedEffect { Click = 0, DoubleClick = 1, Tick = 2, Heavy = 5 };

    Kind kind = Kind::Nothing;
    PredefinedEffect predefined = PredefinedEffect::Click;
    std::int64_t milliseconds = 0;      // OneShot
    std::vector<std::int64_t> pattern;  // Pattern: wait, on, off, on

    friend bool operator==(const VibrationEffect&, const VibrationEffect&) = default;
};

// A provider that plays the effects of the types: predefined effects from platform level 29 on
// (the phone platform's numbering; other platforms report 0), one-shot pulses below.
class EffectVibrationProvider : public IVibrationProvider {
public:
    static constexpr std::int64_t kPatternError[] = {0, 50, 50, 50};
    static constexpr std::int64_t kPatternSuccess[] = {0, 150, 50, 150};
    static constexpr std::int64_t kPatternWarning[] = {0, 25, 50, 25};
    static constexpr int kPredefinedLevel = 29;

    static VibrationEffect EffectFor(VibrationType type, int apiLevel);

    void Vibrate(VibrationType type) override;
    // Plays `pattern` once (wait, on, off, on, ...).
    virtual void VibratePattern(const std::vector<std::int64_t>& pattern) = 0;
    virtual void RunPredefinedEffect(VibrationEffect::PredefinedEffect effect) = 0;
    virtual int ApiLevel() const = 0;
};

}  // namespace tt
