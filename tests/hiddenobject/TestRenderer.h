#pragma once
// One hidden window with its renderer for the whole test program: textures need a renderer, and
// making and ending windows test after test gains nothing.
#include <SDL2/SDL.h>

#include <cstdlib>

namespace tt::test {

inline SDL_Renderer* TestRenderer() {
    static SDL_Renderer* renderer = [] {
        if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SDL_Init(SDL_INIT_VIDEO);
        SDL_Window* window = SDL_CreateWindow("test", 0, 0, 64, 64, SDL_WINDOW_HIDDEN);
        SDL_Renderer* made =
            SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        return made ? made : SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    }();
    return renderer;
}

}  // namespace tt::test
