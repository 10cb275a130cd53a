/*
 * Builds synthetic touch and key events and pushes them into SDL's queue, so they reach
 * InputSystem only when the queue is next read.
 */
#include "engine/input/PlatformInput.h"

#include "engine/input/InputSystem.h"
#include "engine/input/SyntheticInput.h"

namespace tt::synthetic {

void PushTouch(TouchPhase phase, std::int64_t finger, Vec2 position, const InputSystem& input) {
    const auto id = static_cast<SDL_FingerID>(finger);
    SDL_Event e = phase == TouchPhase::Down ? FingerDown(id, position, input)
                  : phase == TouchPhase::Up ? FingerUp(id, position, input)
                                            : FingerMove(id, position, input);
    // SDL copies the event into its queue, so a local variable is enough.
    SDL_PushEvent(&e);
}

void PushBackKey() {
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.sym = SDLK_ESCAPE;
    SDL_PushEvent(&key);
}

// Inverse of the scaling in HandleEvent: pixel 640 of 1280 becomes 0.5.
Vec2 TouchFraction(Vec2 position, const InputSystem& input) {
    return {position.x / static_cast<float>(input.ScreenWidth()),
            position.y / static_cast<float>(input.ScreenHeight())};
}

}  // namespace tt::synthetic
