#pragma once
// A decoded sound (played on a mixer channel) and a streamed music track.
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tt {

class AudioClip {
public:
    // Takes ownership; a null chunk is a silent clip (no audio device when it was decoded).
    AudioClip(Mix_Chunk* chunk, std::string name) : chunk_(chunk), name_(std::move(name)) {}
    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes WAV/OGG from memory into the open device's format (any thread). Without an open
    // device the clip is silent. Throws std::runtime_error naming `name` on a bad file.
    static std::unique_ptr<AudioClip> Decode(const std::vector<std::uint8_t>& bytes, const std::string& name);

    Mix_Chunk* Chunk() const { return chunk_; }
    const std::string& Name() const { return name_; }
    // Length in seconds (0 for a silent clip).
    float Length() const;

private:
    Mix_Chunk* chunk_;
    std::string name_;
};

}  // namespace tt
