/*
 * Replays a text script of input, one event per line with its frame number, by pushing SDL events
 * when their frames come. Loading reads the whole file, strips comments and parses line by line,
 * adding the file name and line number to errors. Update then walks the list with next_ and stops
 * at the first event of a later frame, which relies on the ascending order that parsing enforces.
 */
#include "engine/input/InputReplay.h"

#include <fmt/format.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/core/JsonLimits.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SyntheticInput.h"

namespace tt {
namespace {

// A word of the file as an error shows it: a long one is cut.
std::string Shown(const std::string& word) {
    return json_limits::ShortenText(word, 40);
}

// Reads one event from a line already known not to be blank, and throws a message without
// position, which ParseInputReplay adds.
ReplayEvent ParseLine(std::istringstream& in) {
    ReplayEvent e;
    std::string kind;
    if (!(in >> e.frame >> kind) || e.frame < 0)
        throw std::runtime_error("expected a frame number and an event");
    if (kind == "down" || kind == "move" || kind == "up") {
        e.kind = kind == "down"   ? ReplayEvent::Kind::Down
                 : kind == "move" ? ReplayEvent::Kind::Move
                                  : ReplayEvent::Kind::Up;
        if (!(in >> e.finger >> e.x >> e.y))
            throw std::runtime_error("expected <finger> <x> <y> after " + kind);
    } else if (kind == "wheel") {
        e.kind = ReplayEvent::Kind::Wheel;
        if (!(in >> e.y)) throw std::runtime_error("expected the wheel steps");
    } else if (kind == "key") {
        e.kind = ReplayEvent::Kind::Key;
        std::string name;
        // A key name is a single word here. For "Left Shift", "Left" is taken as the arrow key and
        // "Shift" is then refused as extra text.
        if (!(in >> name)) throw std::runtime_error("expected a key name");
        e.key = SDL_GetKeyFromName(name.c_str());
        if (e.key == SDLK_UNKNOWN) throw std::runtime_error(fmt::format("unknown key \"{}\"", Shown(name)));
    } else {
        throw std::runtime_error(
            fmt::format("unknown event \"{}\" (down, move, up, wheel or key)", Shown(kind)));
    }
    std::string extra;
    if (in >> extra)
        throw std::runtime_error(fmt::format("unexpected \"{}\" at the end of the line", Shown(extra)));
    return e;
}

SDL_Event KeyEvent(SDL_Keycode key, bool down) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = key;
    // The scancode is derived from the key code, so handlers that read either field find the key.
    e.key.keysym.scancode = SDL_GetScancodeFromKey(key);
    return e;
}

void Push(SDL_Event e) {
    // SDL copies the event into its queue, so the address of a parameter is enough.
    SDL_PushEvent(&e);
}

}  // namespace

std::vector<ReplayEvent> ParseInputReplay(const std::string& text, const std::string& fileName) {
    std::vector<ReplayEvent> events;
    std::istringstream lines(text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
        // Without a '#', find returns npos and substr keeps the whole line.
        line = line.substr(0, line.find('#'));
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream in(line);
        try {
            ReplayEvent e = ParseLine(in);
            // Equal frames are allowed, so several events can share one frame and are replayed in
            // file order.
            if (!events.empty() && e.frame < events.back().frame)
                throw std::runtime_error(
                    fmt::format("frame {} comes before frame {} above", e.frame, events.back().frame));
            events.push_back(e);
        } catch (const std::exception& error) {
            throw std::runtime_error(fmt::format("{}:{}: {}", fileName, number, error.what()));
        }
    }
    return events;
}

std::vector<ReplayEvent> LoadInputReplay(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error(file.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return ParseInputReplay(text.str(), file.string());
}

void InputReplay::Update() {
    const InputSystem* input = InputSystem::Current();
    // Using "at or before" also catches up on frames that passed between two calls: an event for
    // frame 10 is still pushed if the next call comes at frame 12.
    while (next_ < events_.size() && events_[next_].frame <= Time::FrameCount()) {
        const ReplayEvent& e = events_[next_++];
        const Vec2 at{e.x, e.y};
        switch (e.kind) {
            case ReplayEvent::Kind::Down:
                // Building a finger event needs the input system; with none, the event is dropped
                // and not retried, since next_ has already moved on.
                if (input) Push(synthetic::FingerDown(e.finger, at, *input));
                break;
            case ReplayEvent::Kind::Move:
                if (input) Push(synthetic::FingerMove(e.finger, at, *input));
                break;
            case ReplayEvent::Kind::Up:
                if (input) Push(synthetic::FingerUp(e.finger, at, *input));
                break;
            case ReplayEvent::Kind::Wheel:
                Push(synthetic::Wheel(0, e.y));
                break;
            case ReplayEvent::Kind::Key:
                // Press and release are pushed together, so a replayed key is never held across
                // frames.
                Push(KeyEvent(e.key, true));
                Push(KeyEvent(e.key, false));
                break;
        }
    }
    if (Finished()) {
        log::Info("input replay: every event replayed (frame {})", Time::FrameCount());
        SetEnabled(false);
    }
}

}  // namespace tt
