/*
 * Rescales its object a single time, in Start, after ScreenScaler's Awake can have set the
 * instance. At 1.5 pixels per unit a scale of 3 becomes 2; with no ScreenScaler the scale is left
 * alone.
 */
#include "gamecore/ui/components/SizeBack.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "gamecore/ui/ScreenScaler.h"

namespace tt {

void SizeBack::Start() {
    ScreenScaler* scaler = ScreenScaler::Get();
    const float aspect = scaler ? scaler->CanvasAspect() : 0.0f;
    if (!GetGameObject().GetComponent<SpriteRenderer>()) {
        log::Warning("SizeBack on \"{}\": no sprite renderer", GetGameObject().Name());
    } else if (aspect > 0) {
        Transform& transform = GetGameObject().GetTransform();
        const Vec2 scale = transform.LocalScale();
        transform.SetLocalScale({scale.x / aspect, scale.y / aspect});
    }
    Destroy(this);
}

}  // namespace tt
