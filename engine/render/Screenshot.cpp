/*
 * Reads the renderer's current output into memory and writes it as a PNG, creating parent folders
 * as needed. A failed read or write is logged and returns false. Call it before SDL_RenderPresent,
 * after which the back buffer's content is undefined.
 */
#include "engine/render/Screenshot.h"

#include <SDL2/SDL_image.h>

#include <filesystem>
#include <vector>

#include "engine/core/Log.h"

namespace tt {

bool Screenshot::Save(SDL_Renderer* renderer, const std::string& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0 || w <= 0 || h <= 0) {
        log::Error("screenshot: no output to read: {}", SDL_GetError());
        return false;
    }
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) != 0) {
        log::Error("screenshot: cannot read the frame: {}", SDL_GetError());
        return false;
    }
    // The surface borrows the pixels without copying them, so the vector has to live until the
    // surface is freed.
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_ARGB8888);
    const std::filesystem::path path(file);
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    const bool ok = surface && IMG_SavePNG(surface, file.c_str()) == 0;
    if (!ok) log::Error("screenshot: cannot write {}: {}", file, IMG_GetError());
    SDL_FreeSurface(surface);
    return ok;
}

}  // namespace tt
