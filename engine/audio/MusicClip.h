#pragma once
// A music track, decoded while it plays (SDL_mixer reads the bytes we keep).
#include <SDL2/SDL_mixer.h>

#include <cstdint>
#include <string>
#include <vector>

namespace tt {

class MusicClip {
public:
    // Main thread. A track SDL_mixer cannot open throws std::runtime_error naming `name`.
    MusicClip(std::vector<std::uint8_t> bytes, std::string name);
    ~MusicClip();
    MusicClip(const MusicClip&) = delete;
    MusicClip& operator=(const MusicClip&) = delete;

    Mix_Music* Music() const { return music_; }
    const std::string& Name() const { return name_; }

private:
    std::vector<std::uint8_t> bytes_;
    Mix_Music* music_ = nullptr;
    std::string name_;
};

}  // namespace tt
