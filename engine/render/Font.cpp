/*
 * Opens one face per pixel size from the bytes in memory and caches it, a failure as null, so a
 * failing size is tried only once.
 */
#include "engine/render/Font.h"

#include "engine/core/Log.h"

namespace tt {

Font::Font(std::vector<std::uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {
    if (!TTF_WasInit()) TTF_Init();
}

Font::~Font() {
    for (auto& [size, face] : faces_)
        if (face) TTF_CloseFont(face);
}

TTF_Font* Font::At(int pixelSize) const {
    const auto it = faces_.find(pixelSize);
    if (it != faces_.end()) return it->second;
    // The 1 lets SDL_ttf close the stream with the face.
    TTF_Font* face =
        TTF_OpenFontRW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1, pixelSize);
    if (!face) log::Error("{}: cannot open the font at {} px: {}", name_, pixelSize, TTF_GetError());
    faces_[pixelSize] = face;
    return face;
}

}  // namespace tt
