/*
 * Makes a sprite from each picture's bytes, stores it under its key and returns the keys whose
 * bytes could not be turned into one.
 */
#include "gamecore/data/loader/SpritePreloadEntity.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Log.h"

namespace tt {

std::vector<std::string> SpritePreloadEntity::ProcessFile(
    const std::map<std::string, std::vector<std::uint8_t>>& data) {
    std::vector<std::string> damaged;
    for (const auto& [key, bytes] : data) {
        if (!assets_ || !assets_->CanMakeTextures()) {
            log::Warning("Preload: no renderer, the picture \"{}\" is not made", key);
            // Not reported as damaged: the bytes were never tried, so the cached file must stay.
            continue;
        }
        try {
            items_[key] = Sprite::FromTexture(assets_->TextureFromImage(bytes, key), {0, 0});
        } catch (const std::exception& e) {
            log::Warning("Preload: the picture \"{}\" is not an image: {}", key, e.what());
            damaged.push_back(key);
        }
    }
    return damaged;
}

}  // namespace tt
