/*
 * Builds short tweens from a getter, a setter, an end value and a duration, and links each to the
 * object it changes. Callers give only the end value, since the current one is read through the
 * getter.
 */
#include "hiddenobject/ui/HudTweens.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/ObjectRef.h"

namespace tt::hud_tweens {
namespace {
// The getters and setters hold plain references to their target. The alive check is what keeps a
// tween from touching a target whose object is gone, so each tween here must pass through this
// function.
Tween Linked(Tween tween, GameObject& object) {
    tween.SetLink(ObjectRef(&object).AliveCheck());
    return tween;
}
}  // namespace

Tween Scale(Transform& t, Vec2 to, float seconds) {
    return Linked(Tweens::To<Vec2>([&t] { return t.LocalScale(); },
                                   [&t](const Vec2& v) { t.SetLocalScale(v); }, to, seconds),
                  t.GetGameObject());
}

Tween MoveLocal(Transform& t, Vec2 to, float seconds) {
    return Linked(Tweens::To<Vec2>([&t] { return t.LocalPosition(); },
                                   [&t](const Vec2& v) { t.SetLocalPosition(v); }, to, seconds),
                  t.GetGameObject());
}

Tween Fade(CanvasGroup& g, float to, float seconds) {
    return Linked(
        Tweens::To<float>([&g] { return g.Alpha(); }, [&g](const float& v) { g.SetAlpha(v); }, to, seconds),
        g.GetGameObject());
}

Tween Fade(Graphic& g, float to, float seconds) {
    return Linked(
        Tweens::To<float>([&g] { return g.Alpha(); }, [&g](const float& v) { g.SetAlpha(v); }, to, seconds),
        g.GetGameObject());
}

// Reads the field directly but writes through SetFillAmount, so each step goes through the image's
// own setter.
Tween Fill(Image& image, float to, float seconds) {
    return Linked(Tweens::To<float>([&image] { return image.fillAmount; },
                                    [&image](const float& v) { image.SetFillAmount(v); }, to, seconds),
                  image.GetGameObject());
}

}  // namespace tt::hud_tweens
