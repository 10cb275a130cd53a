/*
 * Opens a track over bytes the object keeps.
 */
#include "engine/audio/MusicClip.h"

#include <fmt/format.h>

#include <stdexcept>

namespace tt {

MusicClip::MusicClip(std::vector<std::uint8_t> bytes, std::string name)
    : bytes_(std::move(bytes)), name_(std::move(name)) {
    // The stream reads bytes_ in place, so the buffer must outlive music_; the final 1 hands the
    // stream to SDL_mixer to close.
    music_ = Mix_LoadMUS_RW(SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size())), 1);
    if (!music_)
        throw std::runtime_error(fmt::format("{}: not a readable music track: {}", name_, Mix_GetError()));
}

MusicClip::~MusicClip() {
    if (music_) Mix_FreeMusic(music_);
}

}  // namespace tt
