/*
 * Converts a sprite frame's pixel measures into world units and wraps a whole texture as a sprite
 * without an atlas. Every conversion divides by pixelsPerUnit, which must therefore not be zero.
 */
#include "engine/render/Sprite.h"

#include "engine/render/Texture.h"

namespace tt {

Vec2 SpriteFrame::SizeUnits() const {
    return {static_cast<float>(rect.w) / pixelsPerUnit, static_cast<float>(rect.h) / pixelsPerUnit};
}

std::vector<Vec2> SpriteFrame::OutlineLocal() const {
    std::vector<Vec2> local;
    local.reserve(outline.size());
    const float w = static_cast<float>(rect.w);
    const float h = static_cast<float>(rect.h);
    // Flips y from down to up, then moves the origin to the pivot. For a 200x100 frame with a
    // centred pivot at 100 pixels per unit, the top-left point (0, 0) becomes (-1, 0.5).
    for (const Vec2& p : outline)
        local.push_back({(p.x - pivot.x * w) / pixelsPerUnit, ((h - p.y) - pivot.y * h) / pixelsPerUnit});
    return local;
}

Sprite Sprite::FromTexture(std::shared_ptr<const Texture> texture, Vec2 pivot, float pixelsPerUnit) {
    struct Holder {
        std::shared_ptr<const Texture> texture;
        SpriteFrame frame;
    };
    auto holder = std::make_shared<Holder>();
    holder->texture = std::move(texture);
    holder->frame.rect = {0, 0, holder->texture->Width(), holder->texture->Height()};
    holder->frame.pivot = pivot;
    holder->frame.pixelsPerUnit = pixelsPerUnit;
    holder->frame.texture = holder->texture.get();
    const SpriteFrame* frame = &holder->frame;
    // Aliasing pointer: it points at the frame but shares ownership of the Holder, so the texture
    // lives as long as a copy of the sprite does.
    return Sprite(std::shared_ptr<const SpriteFrame>(std::move(holder), frame));
}

const std::string& Sprite::Name() const {
    static const std::string none;
    return frame_ ? frame_->name : none;
}

}  // namespace tt
