/*
 * Wraps the texture as a centred sprite, empty while there is none.
 */
#include "engine/render/RenderTexture.h"

namespace tt {

Sprite RenderTexture::AsSprite(float pixelsPerUnit) const {
    return texture_ ? Sprite::FromTexture(texture_, {0.5f, 0.5f}, pixelsPerUnit) : Sprite();
}

}  // namespace tt
