#pragma once
// The device controls that input actions bind to, named by path as in "<Mouse>/leftButton".
//   <Touchscreen>/primaryTouch/position, <Touchscreen>/primaryTouch/press  the first finger down
//   <Touchscreen>/touch0..9/position, <Touchscreen>/touch0..9/press        fingers by contact slot
//   <Touchscreen>/position, <Touchscreen>/press                            same as primaryTouch
//   <Mouse>/position, <Mouse>/leftButton, <Mouse>/rightButton, <Mouse>/middleButton
//   <Mouse>/scroll                                                          wheel steps this frame
//   <Pointer>/position, <Pointer>/press                                     mouse or primary touch
#include <optional>
#include <string>

namespace tt {

struct InputControl {
    enum class Device { Touchscreen, Mouse, Pointer };
    enum class Part { Position, Press, Scroll };
    Device device = Device::Mouse;
    Part part = Part::Position;
    int touch = -1;  // touch slot, -1 = primary touch
    int button = 1;  // mouse button (SDL numbering) for Press on the mouse

    bool IsButton() const { return part == Part::Press; }
    // Empty when the path names no control.
    static std::optional<InputControl> Parse(const std::string& path);
};

}  // namespace tt
