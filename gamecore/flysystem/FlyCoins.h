#pragma once
// Reward flights: copies of an icon fly from where something was granted to the counter that
// receives it, each along a path bent to one side, the later ones a little slower. On each arrival
// the target pulses, the currency counter climbs a step, a sound plays and the device vibrates.
// The reward is credited before the flight: the flight only shows it.
//
// The caller's pattern: block input, show the icon, Fly, hide the icon (the copies are made at
// once) and unblock input on the Full callback.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/tween/Tween.h"
#include "gamecore/flysystem/FlyData.h"

namespace tt {

class AudioManager;
class RectTransform;
class Transform;

enum class CompleteCallbackType { First = 0, Each = 1, Full = 2 };

class FlyCoins {
public:
    // (First, 0) with the first arrival; (Each, k) with arrival k = 1..count; (Full, count - 1)
    // after the last one.
    using CompleteFly = std::function<void(CompleteCallbackType type, int index)>;

    // Starts the flight named `flyName` from `flyIcon` to `toRect`; `startPositionTr` (may be
    // none) overrides where the icons start. False when no such flight exists (logged as
    // "Not find fly with name "...""): nothing flies and onComplete is never called, so the caller
    // goes on at once.
    static bool Fly(RectTransform& flyIcon, RectTransform& toRect, const std::string& flyName,
                    CompleteFly onComplete = nullptr, Transform* startPositionTr = nullptr);

    // The flights, loaded from the packaged file on first use; tests and tools may set their own.
    static const FlyData& Data();
    static void SetData(std::shared_ptr<const FlyData> data);

    // Where the arrival sounds play (none: silent); the audio manager registers itself.
    static void SetAudioManager(AudioManager* audio) { audioManager = audio; }
    static AudioManager* GetAudioManager() { return audioManager; }
    // The device's short vibration for arrivals; none until the device services set it.
    static void SetVibrate(std::function<void()> vibrate) { vibrateDefault = std::move(vibrate); }

private:
    struct FlightState;
    static void Arrive(const std::shared_ptr<FlightState>& flight, int index);

    static inline std::shared_ptr<const FlyData> flyData;
    static inline std::map<std::string, Tween> tweensScale;  // the newest pulse of each flight's target
    static inline AudioManager* audioManager = nullptr;
    static inline std::function<void()> vibrateDefault;
};

}  // namespace tt
