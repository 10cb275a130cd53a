/*
 * Finds one device that can vibrate, preferring a game controller over a separate haptic device,
 * and plays pulses of limited length on it. Both Available and Pulse go through Device::Open,
 * which keeps a handle that still works, drops one whose device is gone and then searches again. A
 * delayed pulse travels from an SDL timer through MainThreadDispatcher to the main thread, holding
 * only a weak reference so that it does not keep the Device alive.
 */
#include "engine/host/Rumble.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/MainThreadDispatcher.h"

namespace tt {

struct Rumble::Device {
    bool subsystems = false;
    SDL_GameController* controller = nullptr;
    SDL_Haptic* haptic = nullptr;

    // A device that rumbles, opened now if none is; false when there is none.
    bool Open() {
        if (!subsystems) return false;
        if (controller && !SDL_GameControllerGetAttached(controller)) Close();
        if (haptic && SDL_HapticOpened(SDL_HapticIndex(haptic)) == 0) Close();
        if (controller || haptic) return true;
        // A controller without rumble is closed again and leaves the pointer null, so the search
        // goes on to the next one and then to the haptic devices.
        for (int i = 0; i < SDL_NumJoysticks() && !controller; ++i) {
            if (!SDL_IsGameController(i)) continue;
            controller = SDL_GameControllerOpen(i);
            if (controller && !SDL_GameControllerHasRumble(controller)) {
                SDL_GameControllerClose(controller);
                controller = nullptr;
            }
        }
        for (int i = 0; i < SDL_NumHaptics() && !controller && !haptic; ++i) {
            haptic = SDL_HapticOpen(i);
            // SDL_HapticRumblePlay needs a successful SDL_HapticRumbleInit first, so a device that
            // fails it is passed over here.
            if (haptic && (!SDL_HapticRumbleSupported(haptic) || SDL_HapticRumbleInit(haptic) != 0)) {
                SDL_HapticClose(haptic);
                haptic = nullptr;
            }
        }
        if (controller) log::Info("Vibration: {}", SDL_GameControllerName(controller));
        if (haptic) log::Info("Vibration: {}", SDL_HapticName(SDL_HapticIndex(haptic)));
        return controller || haptic;
    }

    void Close() {
        if (controller) SDL_GameControllerClose(controller);
        if (haptic) SDL_HapticClose(haptic);
        controller = nullptr;
        haptic = nullptr;
    }

    void Pulse(std::int64_t milliseconds) {
        if (milliseconds <= 0 || !Open()) return;
        // Capped before narrowing: 5,000,000,000 would wrap in 32 bits, but becomes 10,000 here.
        const auto ms = static_cast<Uint32>(std::min<std::int64_t>(milliseconds, 10'000));
        if (controller) SDL_GameControllerRumble(controller, 0xC000, 0xC000, ms);
        if (haptic) SDL_HapticRumblePlay(haptic, 0.75f, ms);
    }
};

namespace {

constexpr Uint32 kSubsystems = SDL_INIT_GAMECONTROLLER | SDL_INIT_HAPTIC;

struct TimedPulse {
    std::weak_ptr<Rumble::Device> device;
    std::int64_t milliseconds;
};

// SDL runs timer callbacks on another thread, so this only posts the work. The lambda copies both
// fields, which lets the pulse be deleted before the lambda runs.
Uint32 PlayTimedPulse(Uint32, void* param) {
    auto* pulse = static_cast<TimedPulse*>(param);
    MainThreadDispatcher::Post([device = pulse->device, ms = pulse->milliseconds] {
        if (auto open = device.lock()) open->Pulse(ms);
    });
    delete pulse;
    return 0;  // once
}

}  // namespace

Rumble::Rumble() : device_(std::make_shared<Device>()) {
    device_->subsystems = SDL_InitSubSystem(kSubsystems) == 0;
    if (!device_->subsystems) log::Warning("Vibration: no controller or haptic support: {}", SDL_GetError());
}

Rumble::~Rumble() {
    // After SDL has shut down (the end of the process) its devices are gone already.
    if (!device_->subsystems || SDL_WasInit(kSubsystems) != kSubsystems) return;
    // The handles must be closed while their subsystems are still running.
    device_->Close();
    SDL_QuitSubSystem(kSubsystems);
}

bool Rumble::Available() {
    return device_->Open();
}

void Rumble::Pulse(std::int64_t milliseconds) {
    device_->Pulse(milliseconds);
}

void Rumble::PulseLater(std::int64_t delay, std::int64_t milliseconds) {
    // The callback owns and deletes this once the timer is set; if no timer could be started, it
    // is deleted here.
    auto* pulse = new TimedPulse{device_, milliseconds};
    if (SDL_AddTimer(static_cast<Uint32>(delay), &PlayTimedPulse, pulse) == 0) delete pulse;
}

}  // namespace tt
