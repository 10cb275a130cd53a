#pragma once
// Mouse, touch and multi-touch state from SDL events, the pointer events of the frame for the
// interface's event system, and the enabled input actions. The host hands it every SDL event; tests
// and the autoplay bot hand it synthetic ones (SyntheticInput.h builds them).
//
// Screen positions are pixels of the window, origin top-left, y down. Touch events carry positions
// normalised to 0..1, which are scaled by the screen size given with SetScreenSize. Mouse events
// that SDL synthesises from touches are ignored, so a finger is never counted twice.
#include <SDL2/SDL_touch.h>

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/input/InputControl.h"
#include "engine/render/SdlTypes.h"

namespace tt {

class InputActionAsset;

struct TouchState {
    SDL_FingerID finger = 0;
    Vec2 position{0, 0};
    Vec2 startPosition{0, 0};
};

// Pointer ids: kMousePointerId for the mouse; fingers use their touch slot (0..9).
struct PointerEvent {
    enum class Kind { Down, Move, Up };
    Kind kind = Kind::Move;
    int pointerId = 0;
    Vec2 position{0, 0};
};

class InputSystem {
public:
    static constexpr int kTouchSlots = 10;
    static constexpr int kMousePointerId = -1;

    InputSystem();
    ~InputSystem();
    InputSystem(const InputSystem&) = delete;
    InputSystem& operator=(const InputSystem&) = delete;

    // The input system of the process while it exists, else null.
    static InputSystem* Current();

    void SetScreenSize(int width, int height);
    int ScreenWidth() const { return width_; }
    int ScreenHeight() const { return height_; }
    // Start of a frame (after its events were handled, before Update): the pointer events and wheel
    // steps that came in since the last call become this frame's.
    void BeginFrame();
    // Returns true when the event was an input event it used.
    bool HandleEvent(const SDL_Event& event);

    Vec2 MousePosition() const { return mouse_; }
    bool MouseButton(int sdlButton) const;
    // Wheel steps of this frame (x right, y away from the user).
    Vec2 Scroll() const { return scroll_; }
    // Touches by contact slot; a slot is empty when no finger holds it.
    const std::optional<TouchState>& Touch(int slot) const {
        return slots_.at(static_cast<std::size_t>(slot));
    }
    int TouchCount() const;
    // The first finger that went down while no other was down; empty once it lifts, even if other
    // fingers stay.
    std::optional<TouchState> PrimaryTouch() const;
    // Mouse or primary touch, whichever moved last.
    Vec2 PointerPosition() const { return pointer_; }
    bool PointerPressed() const;

    const std::vector<PointerEvent>& PointerEvents() const { return events_; }
    // Finger events handled so far (down, motion and up), for a sender waiting to see its own arrive.
    std::uint64_t FingerEventsHandled() const { return fingerEvents_; }

    // The value a control has now (buttons give 1 or 0 in x).
    Vec2 ReadControl(const InputControl& control) const;

private:
    friend class InputActionAsset;
    void Register(InputActionAsset* asset);
    void Unregister(InputActionAsset* asset);
    void RefreshActions();
    int SlotOf(SDL_FingerID finger) const;

    int width_ = 1, height_ = 1;
    Vec2 mouse_{0, 0};
    std::uint32_t mouseButtons_ = 0;
    Vec2 scroll_{0, 0};
    Vec2 pointer_{0, 0};
    bool pointerFromTouch_ = false;
    std::array<std::optional<TouchState>, kTouchSlots> slots_{};
    int primarySlot_ = -1;
    std::uint64_t fingerEvents_ = 0;
    Vec2 lastPrimaryPosition_{0, 0};
    std::vector<PointerEvent> events_;
    std::vector<PointerEvent> incoming_;
    Vec2 incomingScroll_{0, 0};
    std::vector<InputActionAsset*> assets_;
};

}  // namespace tt
