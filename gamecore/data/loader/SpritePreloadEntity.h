#pragma once
// Downloaded pictures made into sprites (the whole picture, pivot at its bottom-left corner).
#include <SDL2/SDL.h>

#include "engine/render/Sprite.h"
#include "gamecore/data/loader/PreloadEntity.h"

namespace tt {

class SpritePreloadEntity : public PreloadEntity<Sprite> {
public:
    // Textures are made on this renderer (null: nothing can be made, and the log says so).
    explicit SpritePreloadEntity(SDL_Renderer* renderer) : renderer_(renderer) {}

    std::vector<std::string> ProcessFile(
        const std::map<std::string, std::vector<std::uint8_t>>& data) override;

private:
    SDL_Renderer* renderer_;
};

}  // namespace tt
