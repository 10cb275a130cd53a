#pragma once
// Paints the interface's basic shapes into pictures at start-up, smooth-edged, so the game ships no
// images for them: rounded panels (white, to be tinted), rings, circles, soft shadows and gradients.
#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_surface.h>

namespace tt {

class ShapePainter {
public:
    // Every function returns a new RGBA32 surface (SDL_FreeSurface) or null when out of memory.
    // A white rounded rectangle; `softness` > 1 blurs the edge over that many pixels (for shadows).
    static SDL_Surface* RoundedRect(int width, int height, float radius, float softness = 1.0f);
    // The outline of a rounded rectangle, `thickness` pixels wide, inside the edge.
    static SDL_Surface* RoundedRing(int width, int height, float radius, float thickness);
    static SDL_Surface* Circle(int diameter) {
        return RoundedRect(diameter, diameter, static_cast<float>(diameter) / 2.0f);
    }
    // A tick mark with round ends, `thickness` pixels wide, in a size x size square.
    static SDL_Surface* CheckMark(int size, float thickness);
    // Top colour to bottom colour.
    static SDL_Surface* VerticalGradient(int width, int height, SDL_Color top, SDL_Color bottom);
};

}  // namespace tt
