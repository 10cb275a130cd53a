/*
 * Translates a control path into an InputControl by cutting it at the first slash and matching the
 * device name, then the remainder, exactly and with case. Whatever is not recognised gives an
 * empty result, which leaves the error message to the caller.
 */
#include "engine/input/InputControl.h"

#include <SDL2/SDL.h>

namespace tt {

std::optional<InputControl> InputControl::Parse(const std::string& path) {
    using D = Device;
    using P = Part;
    auto part = [](const std::string& name) -> std::optional<Part> {
        if (name == "position") return P::Position;
        if (name == "press") return P::Press;
        return std::nullopt;
    };
    const auto slash = path.find('/');
    if (slash == std::string::npos) return std::nullopt;
    const std::string device = path.substr(0, slash);
    const std::string rest = path.substr(slash + 1);
    // Starts with touch at -1, the primary touch, so the branches below set a slot only for a
    // numbered finger.
    InputControl c;
    if (device == "<Mouse>") {
        c.device = D::Mouse;
        if (rest == "position")
            c.part = P::Position;
        else if (rest == "scroll")
            c.part = P::Scroll;
        else if (rest == "leftButton")
            c.part = P::Press, c.button = SDL_BUTTON_LEFT;
        else if (rest == "rightButton")
            c.part = P::Press, c.button = SDL_BUTTON_RIGHT;
        else if (rest == "middleButton")
            c.part = P::Press, c.button = SDL_BUTTON_MIDDLE;
        else
            return std::nullopt;
        return c;
    }
    if (device == "<Pointer>") {
        c.device = D::Pointer;
        const auto p = part(rest);
        if (!p) return std::nullopt;
        c.part = *p;
        return c;
    }
    if (device != "<Touchscreen>") return std::nullopt;
    c.device = D::Touchscreen;
    // The short form without a touch name, such as "press" alone, refers to the primary touch.
    if (const auto p = part(rest)) {
        c.part = *p;
        return c;
    }
    const auto second = rest.find('/');
    if (second == std::string::npos) return std::nullopt;
    const std::string touch = rest.substr(0, second);
    const auto p = part(rest.substr(second + 1));
    if (!p) return std::nullopt;
    c.part = *p;
    if (touch == "primaryTouch") return c;
    // The length of 6 allows exactly one digit: "touch7" gives slot 7, while "touch10" has 7
    // characters and is refused.
    if (touch.size() == 6 && touch.rfind("touch", 0) == 0 && touch[5] >= '0' && touch[5] <= '9') {
        c.touch = touch[5] - '0';
        return c;
    }
    return std::nullopt;
}

}  // namespace tt
