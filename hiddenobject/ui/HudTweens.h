#pragma once
// The few tweens the in-level interface plays, each tied to its object: a tween dies with the
// object it animates.
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace tt {

class CanvasGroup;
class Graphic;
class Image;
class Transform;

namespace hud_tweens {
Tween Scale(Transform& target, Vec2 to, float seconds);
Tween MoveLocal(Transform& target, Vec2 to, float seconds);
Tween Fade(CanvasGroup& group, float to, float seconds);
Tween Fade(Graphic& graphic, float to, float seconds);
Tween Fill(Image& image, float to, float seconds);
}  // namespace hud_tweens

}  // namespace tt
