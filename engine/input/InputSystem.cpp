/*
 * Turns SDL events into held state (mouse, buttons, finger slots, one shared pointer) and into a
 * queue of pointer events. HandleEvent changes the held state at once and then refreshes the
 * registered action assets, while pointer events and wheel steps gather in incoming buffers until
 * BeginFrame hands them to the frame. A frame's events therefore have to be handled before its
 * BeginFrame, or they count for the next one. ReadControl answers from the held state and the
 * current frame's scroll.
 */
#include "engine/input/InputSystem.h"

#include <SDL2/SDL.h>
#include <algorithm>
#include <utility>

#include "engine/input/InputAction.h"

namespace tt {
namespace {
InputSystem* instance = nullptr;
}

// The system constructed last is the one Current() returns.
InputSystem::InputSystem() {
    instance = this;
}

// The instance is cleared only if it is still this one, so destroying an older system leaves a
// newer one current. The loop walks a copy of the list, so an asset that unregisters while being
// disabled cannot invalidate the iteration.
InputSystem::~InputSystem() {
    if (instance == this) instance = nullptr;
    for (InputActionAsset* asset : std::vector<InputActionAsset*>(assets_)) asset->Disable();
}

InputSystem* InputSystem::Current() {
    return instance;
}

// Sizes are kept at 1 or more because TouchFraction divides by them.
void InputSystem::SetScreenSize(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

// Taking the buffers with exchange also empties them, so each event belongs to one frame. Actions
// are refreshed only when the scroll value changes: steps of 0, 1, 1, 0 over four frames refresh
// on the second and the fourth, the last one bringing the scroll back to zero.
void InputSystem::BeginFrame() {
    events_ = std::exchange(incoming_, {});
    const Vec2 scroll = std::exchange(incomingScroll_, {0, 0});
    if (scroll != scroll_) {
        scroll_ = scroll;
        RefreshActions();
    }
}

bool InputSystem::MouseButton(int sdlButton) const {
    return (mouseButtons_ & SDL_BUTTON(sdlButton)) != 0;
}

int InputSystem::TouchCount() const {
    return static_cast<int>(
        std::count_if(slots_.begin(), slots_.end(), [](const auto& s) { return s.has_value(); }));
}

std::optional<TouchState> InputSystem::PrimaryTouch() const {
    if (primarySlot_ < 0) return std::nullopt;
    return slots_[static_cast<std::size_t>(primarySlot_)];
}

// Only the device that last drove the pointer counts: after a primary touch, a held mouse button
// reads as not pressed until the next mouse motion or button event.
bool InputSystem::PointerPressed() const {
    return pointerFromTouch_ ? primarySlot_ >= 0 : MouseButton(SDL_BUTTON_LEFT);
}

int InputSystem::SlotOf(SDL_FingerID finger) const {
    for (int i = 0; i < kTouchSlots; ++i)
        if (slots_[static_cast<std::size_t>(i)] && slots_[static_cast<std::size_t>(i)]->finger == finger)
            return i;
    return -1;
}

// State is updated before RefreshActions, so actions already read the new values. The early
// returns skip that refresh.
bool InputSystem::HandleEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) return false;
            mouse_ = pointer_ = {static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)};
            pointerFromTouch_ = false;
            incoming_.push_back({PointerEvent::Kind::Move, kMousePointerId, mouse_});
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return false;
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            mouse_ = pointer_ = {static_cast<float>(e.button.x), static_cast<float>(e.button.y)};
            pointerFromTouch_ = false;
            if (down)
                mouseButtons_ |= SDL_BUTTON(e.button.button);
            else
                mouseButtons_ &= ~static_cast<std::uint32_t>(SDL_BUTTON(e.button.button));
            // Other buttons change only the mask and produce no pointer event.
            if (e.button.button == SDL_BUTTON_LEFT)
                incoming_.push_back(
                    {down ? PointerEvent::Kind::Down : PointerEvent::Kind::Up, kMousePointerId, mouse_});
            break;
        }
        case SDL_MOUSEWHEEL: {
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return false;
            // A flipped wheel reports both axes with the opposite sign, so they are negated back
            // to the normal direction.
            const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            incomingScroll_ += Vec2{e.wheel.preciseX * flip, e.wheel.preciseY * flip};
            return true;  // the wheel counts from the start of the next frame
        }
        case SDL_FINGERDOWN: {
            ++fingerEvents_;
            if (SlotOf(e.tfinger.fingerId) >= 0) return true;  // repeated down: keep the first
            const auto free =
                std::find_if(slots_.begin(), slots_.end(), [](const auto& s) { return !s.has_value(); });
            if (free == slots_.end()) return true;  // more fingers than slots: ignored
            // Fractions become pixels: 0.5 on a screen 1280 wide gives 640.
            const Vec2 at{e.tfinger.x * static_cast<float>(width_),
                          e.tfinger.y * static_cast<float>(height_)};
            const int slot = static_cast<int>(free - slots_.begin());
            // The count is taken before the slot is filled, so zero means no other finger is down.
            // If the primary finger lifts while a second stays, a third finger does not become
            // primary; all have to lift first.
            if (TouchCount() == 0) primarySlot_ = slot;
            *free = TouchState{e.tfinger.fingerId, at, at};
            if (slot == primarySlot_) pointer_ = at, pointerFromTouch_ = true;
            incoming_.push_back({PointerEvent::Kind::Down, slot, at});
            break;
        }
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            ++fingerEvents_;
            const int slot = SlotOf(e.tfinger.fingerId);
            if (slot < 0) return true;  // a finger we never saw go down
            const Vec2 at{e.tfinger.x * static_cast<float>(width_),
                          e.tfinger.y * static_cast<float>(height_)};
            auto& touch = slots_[static_cast<std::size_t>(slot)];
            touch->position = at;
            // The last primary position is stored here too, because on a lift primarySlot_ is
            // already -1 by the time the update after the switch runs.
            if (slot == primarySlot_) pointer_ = at, pointerFromTouch_ = true, lastPrimaryPosition_ = at;
            if (e.type == SDL_FINGERUP) {
                incoming_.push_back({PointerEvent::Kind::Up, slot, at});
                // The slot is freed only after the Up event has taken its position and id; the
                // next finger down may then reuse the same id.
                touch.reset();
                if (slot == primarySlot_) primarySlot_ = -1;
            } else {
                incoming_.push_back({PointerEvent::Kind::Move, slot, at});
            }
            break;
        }
        default:
            return false;
    }
    if (primarySlot_ >= 0) lastPrimaryPosition_ = slots_[static_cast<std::size_t>(primarySlot_)]->position;
    RefreshActions();
    return true;
}

// A negative c.touch means the primary touch, whose position stays at its last value after the
// finger lifts. A numbered slot gives (0, 0) once empty, and its number must be below kTouchSlots.
Vec2 InputSystem::ReadControl(const InputControl& c) const {
    using D = InputControl::Device;
    using P = InputControl::Part;
    const auto pressed = [](bool b) { return Vec2{b ? 1.0f : 0.0f, 0}; };
    switch (c.device) {
        case D::Mouse:
            if (c.part == P::Position) return mouse_;
            if (c.part == P::Scroll) return scroll_;
            return pressed(MouseButton(c.button));
        case D::Pointer:
            return c.part == P::Position ? pointer_ : pressed(PointerPressed());
        case D::Touchscreen:
            if (c.touch < 0) return c.part == P::Position ? lastPrimaryPosition_ : pressed(primarySlot_ >= 0);
            const auto& slot = slots_[static_cast<std::size_t>(c.touch)];
            if (c.part == P::Press) return pressed(slot.has_value());
            return slot ? slot->position : Vec2{0, 0};
    }
    return {0, 0};
}

// Adding an asset twice has no effect, so it is refreshed once per pass and one Unregister removes
// it.
void InputSystem::Register(InputActionAsset* asset) {
    if (std::find(assets_.begin(), assets_.end(), asset) == assets_.end()) assets_.push_back(asset);
}

void InputSystem::Unregister(InputActionAsset* asset) {
    std::erase(assets_, asset);
}

void InputSystem::RefreshActions() {
    // A callback may enable or disable assets; walk a copy and skip the ones gone meanwhile.
    const std::vector<InputActionAsset*> assets = assets_;
    for (InputActionAsset* asset : assets)
        if (std::find(assets_.begin(), assets_.end(), asset) != assets_.end()) asset->Refresh();
}

}  // namespace tt
