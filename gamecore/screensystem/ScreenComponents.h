#pragma once
// Registers the screen system's component types (and the interface services that screens lean on:
// the screen scaler, the tutorial controller, the sound manager) under their template names.
namespace tt {
class ComponentRegistry;
void RegisterScreenComponents(ComponentRegistry& registry);
}  // namespace tt
