#pragma once
// A named rectangle of a texture with its pivot, pixels per unit and optional outline polygon.
// `Sprite` is a cheap value: it keeps whatever owns the frame (an atlas, a runtime texture) alive.
#include <SDL2/SDL_rect.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace tt {

class Texture;

struct SpriteFrame {
    std::string name;
    SDL_Rect rect{0, 0, 0, 0};  // pixels in the texture
    Vec2 pivot{0.5f, 0.5f};     // fraction of the rectangle, (0, 0) = bottom-left
    float pixelsPerUnit = 100;
    std::vector<Vec2> outline;  // sprite pixels, origin top-left, y down; empty when none
    const Texture* texture = nullptr;

    // Size in world units.
    Vec2 SizeUnits() const;
    // The outline in the sprite's local space (world units, y up, origin at the pivot).
    std::vector<Vec2> OutlineLocal() const;
};

class Sprite {
public:
    Sprite() = default;
    Sprite(std::shared_ptr<const SpriteFrame> frame) : frame_(std::move(frame)) {}
    // A sprite showing a whole runtime texture (rendered text, a blurred capture...).
    static Sprite FromTexture(std::shared_ptr<const Texture> texture, Vec2 pivot = {0.5f, 0.5f},
                              float pixelsPerUnit = 100);

    explicit operator bool() const { return frame_ != nullptr; }
    const SpriteFrame& Frame() const { return *frame_; }
    const Texture* GetTexture() const { return frame_ ? frame_->texture : nullptr; }
    const std::string& Name() const;
    bool operator==(const Sprite& other) const { return frame_ == other.frame_; }

private:
    std::shared_ptr<const SpriteFrame> frame_;
};

}  // namespace tt
