#pragma once
// Touches and keys put into the platform's event queue, as a touch screen or the keyboard would
// send them (the autoplay bot): they come with the next frame's events, through every event hook.
// Positions are window pixels.
#include <cstdint>

#include "engine/core/Math.h"

namespace tt {
class InputSystem;

namespace synthetic {

enum class TouchPhase { Down, Move, Up };
void PushTouch(TouchPhase phase, std::int64_t finger, Vec2 position, const InputSystem& input);
// The back key (Escape) pressed.
void PushBackKey();
// Where a touch at `position` is as a touch screen reports it: fractions of the input's screen.
Vec2 TouchFraction(Vec2 position, const InputSystem& input);

}  // namespace synthetic
}  // namespace tt
