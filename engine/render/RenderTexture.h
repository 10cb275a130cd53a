#pragma once
// A texture a camera draws into instead of the screen. The GPU texture is made on first use by
// the render system (it needs the renderer).
#include <memory>

#include "engine/render/Sprite.h"

namespace tt {

class Texture;

class RenderTexture {
public:
    RenderTexture(int width, int height) : width_(width), height_(height) {}
    int Width() const { return width_; }
    int Height() const { return height_; }
    // Null until the first frame drew into it.
    const std::shared_ptr<Texture>& GetTexture() const { return texture_; }
    Sprite AsSprite(float pixelsPerUnit = 100) const;

private:
    friend class RenderSystem;
    int width_, height_;
    std::shared_ptr<Texture> texture_;
};

}  // namespace tt
