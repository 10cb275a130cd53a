#pragma once
// Writes what the renderer has drawn (before present) to a PNG file.
#include <SDL2/SDL.h>

#include <string>

namespace tt {

class Screenshot {
public:
    // Writes the current render target to `file` (its folder is made); false with a logged reason.
    static bool Save(SDL_Renderer* renderer, const std::string& file);
};

}  // namespace tt
