/*
 * Turns the state of device controls into named actions with values and phase events, and builds
 * sets of such actions from JSON. An enabled asset is registered with its InputSystem; its Refresh
 * passes to each enabled action, which reads its bindings, stores the new value and compares it
 * with the previous state to decide which events to raise. Maps and actions are held by
 * unique_ptr, so references handed out stay valid while more are added.
 */
#include "engine/input/InputAction.h"

#include <fmt/format.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/JsonLimits.h"
#include "engine/input/InputSystem.h"

namespace tt {

InputAction::InputAction(std::string name, InputActionType type, std::vector<InputControl> bindings,
                         bool normalize)
    : name_(std::move(name)), type_(type), bindings_(std::move(bindings)), normalize_(normalize) {}

// Polls the bindings and raises events only for differences from the last call, so calling it
// again with unchanged input raises nothing.
void InputAction::Refresh(const InputSystem& input) {
    // The first actuated binding wins; with none actuated the value is the first binding's.
    Vec2 value{0, 0};
    bool actuated = false;
    for (const InputControl& control : bindings_) {
        const Vec2 v = input.ReadControl(control);
        // A button counts as pressed from 0.5 upwards, the same limit as IsPressed; other controls
        // are on as soon as either axis is not zero.
        const bool on = control.IsButton() ? v.x >= 0.5f : (v.x != 0 || v.y != 0);
        if (on) {
            value = v;
            actuated = true;
            break;
        }
        if (&control == &bindings_.front()) value = v;
    }
    if (normalize_) {
        const float length = std::sqrt(value.x * value.x + value.y * value.y);
        // For example (3, 4) has length 5 and becomes (0.6, 0.8). A zero vector is left alone, as
        // dividing by its length would be invalid.
        if (length > 0) value = value / length;
    }
    // Compared after normalizing, so going from (3, 4) to (6, 8) is no change for a normalized
    // action. The new value is stored before any event is raised, so callbacks read it through
    // ReadValue.
    const bool changed = value.x != value_.x || value.y != value_.y;
    value_ = value;
    switch (type_) {
        case InputActionType::PassThrough:
            // This type never sets actuated_, so it raises no canceled event when disabled, and
            // its phase stays Performed between changes.
            if (changed) {
                phase_ = InputActionPhase::Performed;
                performed.Invoke(*this);
            }
            break;
        case InputActionType::Button:
        case InputActionType::Value:
            // A scroll of 0, 1, 2, 0 on a Value action gives started and performed at 1, performed
            // at 2, and canceled at the last 0. A Button action skips the event at 2, because only
            // the press itself performs it.
            if (actuated && !actuated_) {
                actuated_ = true;
                phase_ = InputActionPhase::Started;
                started.Invoke(*this);
                phase_ = InputActionPhase::Performed;
                performed.Invoke(*this);
            } else if (actuated && changed && type_ == InputActionType::Value) {
                performed.Invoke(*this);
            } else if (!actuated && actuated_) {
                actuated_ = false;
                phase_ = InputActionPhase::Canceled;
                canceled.Invoke(*this);
                // Callbacks of canceled still see the Canceled phase; only afterwards does the
                // action return to Waiting.
                phase_ = InputActionPhase::Waiting;
            }
            break;
    }
}

void InputAction::SetEnabled(bool enabled, const InputSystem* input) {
    if (enabled == enabled_) return;
    enabled_ = enabled;
    if (enabled) {
        // Take the current state without raising phases for what was already held.
        if (input) {
            actuated_ = false;
            Refresh(*input);
        }
        return;
    }
    // An action disabled while held still raises canceled, so listeners that saw started also get
    // an end.
    if (actuated_) {
        actuated_ = false;
        phase_ = InputActionPhase::Canceled;
        canceled.Invoke(*this);
    }
    phase_ = InputActionPhase::Waiting;
}

InputAction& InputActionMap::Add(std::string name, InputActionType type, std::vector<InputControl> bindings,
                                 bool normalize) {
    actions_.push_back(std::make_unique<InputAction>(std::move(name), type, std::move(bindings), normalize));
    return *actions_.back();
}

InputAction* InputActionMap::Find(const std::string& name) {
    // Names are not checked for duplicates when added; the first one added is found.
    for (const auto& action : actions_)
        if (action->Name() == name) return action.get();
    return nullptr;
}

InputActionAsset::~InputActionAsset() {
    // input_ is called only if it is still the current system, so an asset that outlives its
    // system does not reach through the old pointer.
    if (enabled_ && input_ && InputSystem::Current() == input_) input_->Unregister(this);
}

InputActionMap& InputActionAsset::AddMap(std::string name) {
    maps_.push_back(std::make_unique<InputActionMap>(std::move(name)));
    return *maps_.back();
}

InputActionMap* InputActionAsset::FindMap(const std::string& name) {
    for (auto& map : maps_)
        if (map->Name() == name) return map.get();
    return nullptr;
}

InputAction* InputActionAsset::FindAction(const std::string& path) {
    // Only the first slash separates: "A/B/C" looks for action "B/C" in map "A". Without a slash
    // the maps are searched in the order they were added.
    const auto slash = path.find('/');
    if (slash != std::string::npos) {
        InputActionMap* map = FindMap(path.substr(0, slash));
        return map ? map->Find(path.substr(slash + 1)) : nullptr;
    }
    for (auto& map : maps_)
        if (InputAction* action = map->Find(path)) return action;
    return nullptr;
}

void InputActionAsset::Enable() {
    if (enabled_) return;
    enabled_ = true;
    input_->Register(this);
    for (auto& map : maps_)
        for (const auto& action : map->Actions()) action->SetEnabled(true, input_);
}

void InputActionAsset::Disable() {
    if (!enabled_) return;
    // Cleared and unregistered before the actions are disabled, so canceled callbacks raised by
    // the loop already see the asset as disabled.
    enabled_ = false;
    input_->Unregister(this);
    for (auto& map : maps_)
        for (const auto& action : map->Actions()) action->SetEnabled(false, nullptr);
}

void InputActionAsset::Refresh() {
    for (auto& map : maps_)
        for (const auto& action : map->Actions())
            if (action->Enabled()) action->Refresh(*input_);
}

std::unique_ptr<InputActionAsset> InputActionAsset::FromJson(const nlohmann::json& j,
                                                             const std::string& source, InputSystem& input) {
    // Always throws, although it returns void. The code after each check relies on that, for
    // instance when it dereferences control.
    auto fail = [&](const std::string& where, const std::string& what) -> void {
        throw std::runtime_error(fmt::format("{}: {}: {}", source, where, what));
    };
    if (!j.is_object() || !j.contains("maps") || !j["maps"].is_array())
        fail("root", "expected {\"name\", \"maps\": [...]}");
    auto asset = std::make_unique<InputActionAsset>(j.value("name", std::string()), input);
    for (const auto& m : j["maps"]) {
        if (!m.is_object() || !m.contains("name") || !m["name"].is_string())
            fail("maps", "a map needs a \"name\"");
        const std::string mapName = m["name"].get<std::string>();
        InputActionMap& map = asset->AddMap(mapName);
        // A map without "actions" is accepted and stays empty.
        for (const auto& a : m.value("actions", nlohmann::json::array())) {
            if (!a.is_object() || !a.contains("name") || !a["name"].is_string())
                fail(mapName, "an action needs a \"name\"");
            const std::string where = mapName + "/" + a["name"].get<std::string>();
            const std::string type = a.value("type", "value");
            InputActionType kind = InputActionType::Value;
            if (type == "button")
                kind = InputActionType::Button;
            else if (type == "passThrough")
                kind = InputActionType::PassThrough;
            else if (type != "value")
                fail(where, fmt::format("unknown type \"{}\" (value, button, passThrough)", type));
            // Only one processor name gets past this check, so a non-empty string is enough to
            // turn on normalizing in the Add call below.
            const std::string processors = a.value("processors", "");
            if (!processors.empty() && processors != "normalizeVector2")
                fail(where, fmt::format("unknown processor \"{}\"", processors));
            // The name is only checked; nothing of it is passed on to the action.
            const std::string interactions = a.value("interactions", "");
            if (!interactions.empty() && interactions != "press")
                fail(where, fmt::format("unknown interaction \"{}\"", interactions));
            std::vector<InputControl> bindings;
            for (const auto& b : a.value("bindings", nlohmann::json::array())) {
                // A binding that is not a string takes the same path as an unknown control name
                // and gives the same error.
                const auto control = b.is_string() ? InputControl::Parse(b.get<std::string>()) : std::nullopt;
                if (!control) fail(where, fmt::format("unknown control {}", json_limits::Shorten(b)));
                bindings.push_back(*control);
            }
            map.Add(a["name"].get<std::string>(), kind, std::move(bindings), !processors.empty());
        }
    }
    return asset;
}

}  // namespace tt
