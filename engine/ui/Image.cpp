/*
 * Picks the ImageMesh builder for the image's type and feeds it the rectangle, the sprite's part
 * of the texture and the fill or slice fields. The sprite's frame gives both the texture
 * coordinates and the size reported to layout groups.
 */
#include "engine/ui/Image.h"

#include "engine/render/Texture.h"
#include "engine/ui/RectTransform.h"

namespace tt {

Vec2 Image::SpritePixels() const {
    if (!sprite) return {0, 0};
    const SDL_Rect& r = sprite.Frame().rect;
    return {static_cast<float>(r.w), static_cast<float>(r.h)};
}

Rect Image::SpriteUv() const {
    const Texture* texture = sprite.GetTexture();
    // The full 0 to 1 range stands in when there is no texture to divide by.
    if (texture == nullptr || texture->Width() <= 0 || texture->Height() <= 0) return {0, 0, 1, 1};
    const SDL_Rect& r = sprite.Frame().rect;
    const float tw = static_cast<float>(texture->Width()), th = static_cast<float>(texture->Height());
    return {static_cast<float>(r.x) / tw, static_cast<float>(r.y) / th, static_cast<float>(r.w) / tw,
            static_cast<float>(r.h) / th};
}

void Image::SetNativeSize() {
    const Vec2 px = SpritePixels();
    if (px.x > 0 && px.y > 0) GetRectTransform().SetSizeDelta(px);
}

void Image::BuildMesh(UiMesh& mesh) {
    RectTransform& rt = GetRectTransform();
    Rect rect = rt.GetRect();
    const Rect uv = SpriteUv();
    // Sliced images keep the whole rectangle, as their middle is meant to stretch.
    if (preserveAspect && sprite && type != ImageType::Sliced)
        rect = ImageMesh::PreserveAspect(rect, SpritePixels(), rt.Pivot());
    switch (type) {
        case ImageType::Simple:
            ImageMesh::Simple(mesh, rect, uv);
            break;
        case ImageType::Sliced:
            // A multiplier of 2 gives 0.5 units per sprite pixel, so a 10 pixel border is drawn 5
            // units wide. Zero or less counts as 1.
            ImageMesh::Sliced(mesh, rect, uv, SpritePixels(), border,
                              pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f,
                              fillCenter);
            break;
        case ImageType::Filled:
            ImageMesh::Filled(mesh, rect, uv, fillMethod, fillOrigin, fillAmount, fillClockwise);
            break;
    }
}

float Image::PreferredWidth() const {
    // Without a sprite this answers 0, which is still an opinion; only a negative size means none.
    return sprite ? SpritePixels().x : 0.0f;
}
float Image::PreferredHeight() const {
    return sprite ? SpritePixels().y : 0.0f;
}

}  // namespace tt
