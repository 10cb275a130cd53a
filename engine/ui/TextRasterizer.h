#pragma once
// Draws a laid-out text into a picture: an optional shadow, an optional outline, then the glyphs.
#include "engine/ui/TextLayout.h"

#include <SDL2/SDL_surface.h>

namespace tt {

struct TextEffects {
    int outline = 0;  // pixels
    SDL_Color outlineColor{0, 0, 0, 255};
    bool shadow = false;
    int shadowX = 2, shadowY = 2;  // pixels, y down
    SDL_Color shadowColor{0, 0, 0, 128};
};

struct TextImage {
    SDL_Surface* surface = nullptr;  // RGBA32, owned by the caller (SDL_FreeSurface); null when empty
    int x = 0, y = 0;                // where its top-left lies in the text's box, pixels
};

class TextRasterizer {
public:
    static TextImage Draw(const TextLayout& layout, const TextEffects& effects);
};

}  // namespace tt
