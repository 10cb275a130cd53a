/*
 * Supplies the defaults graphics share: a rectangle transform, a single quad as mesh, a hit test
 * over the whole rectangle, and 8-bit colour multiplication.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentCache.h"

#include <algorithm>
#include <cmath>

namespace tt {

void Graphic::Awake() {
    GetGameObject().UseTransform<RectTransform>();
}

void Graphic::OnDisable() {
    Canvas::Forget(this);
    // The raycaster skips negative depths, so a disabled graphic cannot be hit.
    depth_ = -1;
}

RectTransform& Graphic::GetRectTransform() const {
    return GetGameObject().UseTransform<RectTransform>();
}

Canvas* Graphic::GetCanvas() const {
    for (const GameObject* o = &GetGameObject(); o != nullptr; o = o->Parent())
        if (Canvas* canvas = UiComponentCache::Of(*o).canvas) return canvas;
    return nullptr;
}

void Graphic::SetAlpha(float alpha) {
    color.a = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0f, 1.0f) * 255.0f));
}

Color Graphic::Multiply(Color a, Color b) {
    const auto m = [](std::uint8_t x, std::uint8_t y) {
        // Adding 127 rounds to nearest: 200 by 200 is 40127 / 255 = 157, where plain division
        // gives 156. Multiplying by 255 leaves a channel unchanged.
        return static_cast<std::uint8_t>((x * y + 127) / 255);
    };
    return {m(a.r, b.r), m(a.g, b.g), m(a.b, b.b), m(a.a, b.a)};
}

void Graphic::BuildMesh(UiMesh& mesh) {
    mesh.AddQuad(GetRectTransform().GetRect(), {0, 0, 1, 1});
}

bool Graphic::HitTest(Vec2 world) const {
    return GetRectTransform().ContainsWorldPoint(world);
}

}  // namespace tt
