#pragma once
// Downloaded pictures made into sprites (the whole picture, pivot at its bottom-left corner).
#include "engine/render/Sprite.h"
#include "gamecore/data/loader/PreloadEntity.h"

namespace tt {

class AssetDatabase;

class SpritePreloadEntity : public PreloadEntity<Sprite> {
public:
    // Textures are made by this database's renderer (none, or one without a renderer: nothing can
    // be made, and the log says so).
    explicit SpritePreloadEntity(const AssetDatabase* assets) : assets_(assets) {}

    std::vector<std::string> ProcessFile(
        const std::map<std::string, std::vector<std::uint8_t>>& data) override;

private:
    const AssetDatabase* assets_;
};

}  // namespace tt
