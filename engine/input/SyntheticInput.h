#pragma once
// Builds SDL input events for tests, the autoplay bot and recorded-input replay. Hand them to
// InputSystem::HandleEvent directly, or push them into SDL's queue with SDL_PushEvent.
// Positions are window pixels; touch positions are normalised with the input system's screen size.
#include <SDL2/SDL.h>

#include "engine/core/Math.h"

namespace tt {
class InputSystem;

namespace synthetic {

SDL_Event MouseMove(Vec2 position);
SDL_Event MouseButton(bool down, Vec2 position, int button = SDL_BUTTON_LEFT);
SDL_Event Wheel(float x, float y);
SDL_Event FingerDown(SDL_FingerID finger, Vec2 position, const InputSystem& input);
SDL_Event FingerMove(SDL_FingerID finger, Vec2 position, const InputSystem& input);
SDL_Event FingerUp(SDL_FingerID finger, Vec2 position, const InputSystem& input);

}  // namespace synthetic
}  // namespace tt
