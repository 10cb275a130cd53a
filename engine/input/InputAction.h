#pragma once
// Named input actions bound to device controls, in maps, in an asset (as the location's
// "LordControl" set). Phases follow the usual action model:
//   button: started and performed when a bound control is pressed, cancelled when released;
//   value: started when the value leaves its default (zero), performed on every change while it
//          is away from it, cancelled when it returns;
//   pass-through: performed on every change, never started or cancelled.
// Phase callbacks run while the input system handles the SDL event that caused them.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/input/InputControl.h"

namespace tt {

class InputSystem;

enum class InputActionType { Value, Button, PassThrough };
enum class InputActionPhase { Waiting, Started, Performed, Canceled };

class InputAction {
public:
    InputAction(std::string name, InputActionType type, std::vector<InputControl> bindings,
                bool normalize = false);
    InputAction(const InputAction&) = delete;
    InputAction& operator=(const InputAction&) = delete;

    const std::string& Name() const { return name_; }
    InputActionType Type() const { return type_; }
    InputActionPhase Phase() const { return phase_; }

    // The current value: positions in pixels (origin top-left, y down), scroll in wheel steps,
    // buttons 1 (pressed) or 0 in x.
    Vec2 ReadValue() const { return value_; }
    bool IsPressed() const { return value_.x >= 0.5f; }
    bool Enabled() const { return enabled_; }

    Event<const InputAction&> started;
    Event<const InputAction&> performed;
    Event<const InputAction&> canceled;

private:
    friend class InputActionAsset;
    void Refresh(const InputSystem& input);
    void SetEnabled(bool enabled, const InputSystem* input);

    std::string name_;
    InputActionType type_;
    std::vector<InputControl> bindings_;
    bool normalize_;
    bool enabled_ = false;
    bool actuated_ = false;
    Vec2 value_{0, 0};
    InputActionPhase phase_ = InputActionPhase::Waiting;
};

class InputActionMap {
public:
    explicit InputActionMap(std::string name) : name_(std::move(name)) {}
    const std::string& Name() const { return name_; }
    InputAction& Add(std::string name, InputActionType type, std::vector<InputControl> bindings,
                     bool normalize = false);
    // Null when the map has no action of that name.
    InputAction* Find(const std::string& name);
    const std::vector<std::unique_ptr<InputAction>>& Actions() const { return actions_; }

private:
    std::string name_;
    std::vector<std::unique_ptr<InputAction>> actions_;
};

// A set of maps. While enabled it is registered with the input system, which refreshes its
// actions on every event; it unregisters itself when disabled or destroyed.
class InputActionAsset {
public:
    InputActionAsset(std::string name, InputSystem& input) : name_(std::move(name)), input_(&input) {}
    ~InputActionAsset();
    InputActionAsset(const InputActionAsset&) = delete;
    InputActionAsset& operator=(const InputActionAsset&) = delete;

    // {"name": "LordControl", "maps": [{"name": "ZoomLocation", "actions": [
    //    {"name": "PrimaryFingerPos", "type": "value"|"button"|"passThrough",
    //     "processors": "normalizeVector2" (optional), "interactions": "press" (optional),
    //     "bindings": ["<Touchscreen>/primaryTouch/position"]}]}]}
    // Throws std::runtime_error naming `source`, the map and the action at fault.
    static std::unique_ptr<InputActionAsset> FromJson(const nlohmann::json& json, const std::string& source,
                                                      InputSystem& input);

    const std::string& Name() const { return name_; }
    InputActionMap& AddMap(std::string name);
    InputActionMap* FindMap(const std::string& name);
    // "Map/Action" or just "Action" (first match); null when absent.
    InputAction* FindAction(const std::string& path);

    void Enable();
    void Disable();
    bool Enabled() const { return enabled_; }

private:
    friend class InputSystem;
    void Refresh();

    std::string name_;
    InputSystem* input_;
    std::vector<std::unique_ptr<InputActionMap>> maps_;
    bool enabled_ = false;
};

}  // namespace tt
