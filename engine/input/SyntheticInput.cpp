/*
 * Fills in SDL event structures that InputSystem::HandleEvent reads like real ones. Each starts
 * zeroed, so its `which` field differs from SDL_TOUCH_MOUSEID and mouse events are not dropped as
 * copies of touches.
 */
#include "engine/input/SyntheticInput.h"

#include "engine/input/InputSystem.h"
#include "engine/input/PlatformInput.h"

namespace tt::synthetic {
namespace {

constexpr SDL_TouchID kTouchDevice = 1;

// Shared by the three finger builders. The position is divided by the input's current screen size,
// so a size change before the event is handled shifts the resulting pixel.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, Vec2 position, const InputSystem& input) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.timestamp = SDL_GetTicks();
    e.tfinger.touchId = kTouchDevice;
    e.tfinger.fingerId = finger;
    const Vec2 fraction = TouchFraction(position, input);
    e.tfinger.x = fraction.x;
    e.tfinger.y = fraction.y;
    e.tfinger.pressure = type == SDL_FINGERUP ? 0.0f : 1.0f;
    return e;
}

}  // namespace

SDL_Event MouseMove(Vec2 position) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    // SDL mouse coordinates are whole pixels, so the fraction is cut off: 10.7 becomes 10.
    e.motion.x = static_cast<Sint32>(position.x);
    e.motion.y = static_cast<Sint32>(position.y);
    return e;
}

SDL_Event MouseButton(bool down, Vec2 position, int button) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.button = static_cast<Uint8>(button);
    e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.button.clicks = 1;
    e.button.x = static_cast<Sint32>(position.x);
    e.button.y = static_cast<Sint32>(position.y);
    return e;
}

SDL_Event Wheel(float x, float y) {
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.x = static_cast<Sint32>(x);
    e.wheel.y = static_cast<Sint32>(y);
    // HandleEvent reads only the precise values. The whole-number fields lose fractions: a step of
    // 0.5 is 0 there but still scrolls by 0.5 here.
    e.wheel.preciseX = x;
    e.wheel.preciseY = y;
    e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
    return e;
}

SDL_Event FingerDown(SDL_FingerID finger, Vec2 position, const InputSystem& input) {
    return Finger(SDL_FINGERDOWN, finger, position, input);
}
SDL_Event FingerMove(SDL_FingerID finger, Vec2 position, const InputSystem& input) {
    return Finger(SDL_FINGERMOTION, finger, position, input);
}
SDL_Event FingerUp(SDL_FingerID finger, Vec2 position, const InputSystem& input) {
    return Finger(SDL_FINGERUP, finger, position, input);
}

}  // namespace tt::synthetic
