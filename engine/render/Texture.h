#pragma once
// A GPU texture owned by one SDL_Renderer. Created on the main thread only (SDL_Renderer is not
// thread safe); decoding the image into a surface may happen anywhere (DecodeImage below).
#include <SDL2/SDL_render.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/core/Math.h"

namespace tt {

struct SurfaceDeleter {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

class Texture {
public:
    // Takes ownership of `texture`. Textures blend with alpha and filter linearly (smooth rotation).
    explicit Texture(SDL_Texture* texture);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Throws std::runtime_error with SDL's reason.
    static std::shared_ptr<Texture> FromSurface(SDL_Renderer* renderer, SDL_Surface* surface);
    // A PNG that PngRows reads (PngRows::CanRead), decoded and handed to the driver a band of rows
    // at a time: the picture never exists whole outside the texture (the driver's copy of a large
    // atlas and its decoded pixels would otherwise both take memory at once). Throws
    // std::runtime_error naming `source` and the place when the file is damaged.
    static std::shared_ptr<Texture> FromPngRows(SDL_Renderer* renderer, std::span<const std::uint8_t> png,
                                                const std::string& source);
    static constexpr int kUploadBandRows = 64;
    // A texture that can be drawn into (SDL_SetRenderTarget); throws when the renderer cannot.
    static std::shared_ptr<Texture> CreateTarget(SDL_Renderer* renderer, int width, int height);

    SDL_Texture* Get() const { return texture_; }
    int Width() const { return width_; }
    int Height() const { return height_; }
    // A small number that is stable for the texture's life; draws are grouped by it.
    std::uint32_t Id() const { return id_; }
    // Sets the colour and alpha modulation, calling SDL only when it changes.
    void SetModulation(Color color) const;

private:
    SDL_Texture* texture_;
    int width_ = 0;
    int height_ = 0;
    std::uint32_t id_;
    mutable Color modulation_{};
};

// Decodes PNG (and the other formats SDL2_image knows) from memory into a 32-bit RGBA surface.
// Safe to call from a worker thread. Throws std::runtime_error naming `source`.
SurfacePtr DecodeImage(const void* data, std::size_t size, const std::string& source);

}  // namespace tt
