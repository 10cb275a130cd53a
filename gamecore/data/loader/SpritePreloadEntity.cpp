#include "gamecore/data/loader/SpritePreloadEntity.h"

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

namespace tt {

std::vector<std::string> SpritePreloadEntity::ProcessFile(
    const std::map<std::string, std::vector<std::uint8_t>>& data) {
    std::vector<std::string> damaged;
    for (const auto& [key, bytes] : data) {
        if (!renderer_) {
            log::Warning("Preload: no renderer, the picture \"{}\" is not made", key);
            continue;
        }
        try {
            SurfacePtr surface = DecodeImage(bytes.data(), bytes.size(), key);
            items_[key] = Sprite::FromTexture(Texture::FromSurface(renderer_, surface.get()), {0, 0});
        } catch (const std::exception& e) {
            log::Warning("Preload: the picture \"{}\" is not an image: {}", key, e.what());
            damaged.push_back(key);
        }
    }
    return damaged;
}

}  // namespace tt
