#pragma once
// Replays recorded input (--input FILE): each event is pushed into SDL's queue on its frame, so it
// takes the same path as a real touch, mouse or key. The file is text, one event a line:
//   <frame> down|move|up <finger> <x> <y>   a finger, in screen pixels from the top-left
//   <frame> wheel <steps>                    mouse wheel (positive zooms in)
//   <frame> key <name>                       a key press and release, by SDL key name ("Escape")
// Frames count from the start of the program (an event pushed in frame N is read at the start of
// frame N + 1, as a real one arriving during frame N would be); '#' starts a comment; blank lines are
// skipped.
#include <SDL2/SDL.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace tt {

struct ReplayEvent {
    std::int64_t frame = 0;
    enum class Kind { Down, Move, Up, Wheel, Key } kind = Kind::Down;
    SDL_FingerID finger = 0;
    float x = 0, y = 0;  // pixels, or wheel steps in y
    SDL_Keycode key = SDLK_UNKNOWN;
};

// Throws std::runtime_error naming the file and line of the first bad line.
std::vector<ReplayEvent> ParseInputReplay(const std::string& text, const std::string& fileName);
std::vector<ReplayEvent> LoadInputReplay(const std::filesystem::path& file);

class InputReplay : public Component {
public:
    explicit InputReplay(std::vector<ReplayEvent> events) : events_(std::move(events)) {}
    bool Finished() const { return next_ >= events_.size(); }

protected:
    void Update() override;

private:
    std::vector<ReplayEvent> events_;
    std::size_t next_ = 0;
};

}  // namespace tt
