/*
 * Decodes a sound file in memory into an SDL_mixer chunk, which the clip owns and frees, and
 * derives its length from the open device's format.
 */
#include "engine/audio/AudioClip.h"

#include <fmt/format.h>

#include <memory>
#include <stdexcept>

namespace tt {

AudioClip::~AudioClip() {
    if (chunk_) Mix_FreeChunk(chunk_);
}

std::unique_ptr<AudioClip> AudioClip::Decode(const std::vector<std::uint8_t>& bytes,
                                             const std::string& name) {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0) return std::make_unique<AudioClip>(nullptr, name);
    // The final 1 makes SDL_mixer close the stream, on failure too.
    Mix_Chunk* chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    if (!chunk) throw std::runtime_error(fmt::format("{}: not a readable sound: {}", name, Mix_GetError()));
    return std::make_unique<AudioClip>(chunk, name);
}

float AudioClip::Length() const {
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    if (!chunk_ || Mix_QuerySpec(&frequency, &format, &channels) == 0) return 0;
    const int bytesPerSample = SDL_AUDIO_BITSIZE(format) / 8;
    // At 44100 Hz with 2 channels of 2 bytes, 88200 bytes are 88200 / 176400 = 0.5 seconds.
    return static_cast<float>(chunk_->alen) / static_cast<float>(frequency * channels * bytesPerSample);
}

}  // namespace tt
