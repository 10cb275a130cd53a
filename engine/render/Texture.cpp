/*
 * Creates SDL textures from surfaces, from PNG data read in bands, or as empty render targets, and
 * decodes images into RGBA surfaces. Decoding needs no renderer and can run apart from texture
 * creation, which does need one. Each texture gets an id from a shared counter and remembers its
 * last modulation to spare SDL calls. Failures in creating or decoding are thrown as
 * std::runtime_error.
 */
#include "engine/render/Texture.h"

#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "engine/render/PngRows.h"

namespace tt {
namespace {

// Starts at 1 because SpriteRenderer::Order uses 0 for a renderer without a texture.
std::atomic<std::uint32_t> nextTextureId{1};

// Decoding may start on several threads at once; call_once lets one of them initialise SDL_image
// while the others wait.
void EnsureImageInit() {
    static std::once_flag once;
    std::call_once(once, [] { IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG); });
}

}  // namespace

Texture::Texture(SDL_Texture* texture) : texture_(texture), id_(nextTextureId.fetch_add(1)) {
    SDL_QueryTexture(texture_, nullptr, nullptr, &width_, &height_);
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
}

// Const, with the remembered colour mutable, because sprites reach their texture through const
// pointers. The state belongs to the texture, not to a sprite: a tint set for one draw stays until
// the next call with another colour. Going from opaque to half-transparent white makes only the
// alpha call.
void Texture::SetModulation(Color color) const {
    if (color == modulation_) return;
    if (color.r != modulation_.r || color.g != modulation_.g || color.b != modulation_.b)
        SDL_SetTextureColorMod(texture_, color.r, color.g, color.b);
    if (color.a != modulation_.a) SDL_SetTextureAlphaMod(texture_, color.a);
    modulation_ = color;
}

Texture::~Texture() {
    if (texture_) SDL_DestroyTexture(texture_);
}

// The surface is only read; the caller still owns it and frees it afterwards.
std::shared_ptr<Texture> Texture::FromSurface(SDL_Renderer* renderer, SDL_Surface* surface) {
    if (!renderer) throw std::runtime_error("no renderer to create the texture on");
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    if (!texture) throw std::runtime_error(fmt::format("cannot create a texture: {}", SDL_GetError()));
    return std::make_shared<Texture>(texture);
}

std::shared_ptr<Texture> Texture::FromPngRows(SDL_Renderer* renderer, std::span<const std::uint8_t> png,
                                              const std::string& source) {
    if (!renderer) throw std::runtime_error("no renderer to create the texture on");
    PngRows rows(png, source);
    // RGBA bytes in memory order, as DecodeImage gives them.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             rows.Width(), rows.Height());
    if (!texture)
        throw std::runtime_error(fmt::format("{}: cannot create a texture: {}", source, SDL_GetError()));
    // Ownership passes to the Texture before any rows are read, so an exception in the loop below
    // still destroys the SDL texture.
    auto result = std::make_shared<Texture>(texture);
    const int pitch = rows.Width() * 4;
    // The buffer holds at most 64 rows of 4 bytes per pixel and is reused for each band. A picture
    // 1000 wide and 50 high needs 4000 * 50 = 200000 bytes.
    std::vector<std::uint8_t> band(static_cast<std::size_t>(pitch) *
                                   static_cast<std::size_t>(std::min(kUploadBandRows, rows.Height())));
    // With full bands, a 150-row picture goes up as 64, 64 and 22 rows at y = 0, 64 and 128. The
    // place rectangle uses the count actually read, so the short last band stays inside the
    // texture.
    for (int y = 0; rows.RowsLeft() > 0;) {
        const int count = rows.Read(band.data(), kUploadBandRows);
        const SDL_Rect place{0, y, rows.Width(), count};
        if (SDL_UpdateTexture(texture, &place, band.data(), pitch) != 0)
            throw std::runtime_error(fmt::format("{}: cannot fill the texture: {}", source, SDL_GetError()));
        y += count;
    }
    return result;
}

std::shared_ptr<Texture> Texture::CreateTarget(SDL_Renderer* renderer, int width, int height) {
    if (!renderer) throw std::runtime_error("no renderer to create the render target on");
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture)
        throw std::runtime_error(
            fmt::format("cannot create a {}x{} render target: {}", width, height, SDL_GetError()));
    return std::make_shared<Texture>(texture);
}

SurfacePtr DecodeImage(const void* data, std::size_t size, const std::string& source) {
    EnsureImageInit();
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    // The 1 makes SDL_image close the stream, on failure too, so it is not freed here.
    SurfacePtr loaded(IMG_Load_RW(rw, 1));
    if (!loaded)
        throw std::runtime_error(fmt::format("{}: not a readable image: {}", source, IMG_GetError()));
    // Returning the surface as it is saves a second full-size copy; other formats, such as palette
    // images, are converted below.
    if (loaded->format->format == SDL_PIXELFORMAT_RGBA32) return loaded;
    SurfacePtr converted(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGBA32, 0));
    if (!converted)
        throw std::runtime_error(fmt::format("{}: cannot convert the image: {}", source, SDL_GetError()));
    return converted;
}

}  // namespace tt
