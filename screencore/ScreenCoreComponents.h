#pragma once
// Registers the shared screens' component types (and, below them, the screen system's) under
// their template names, and names every screen's template file after its identifier.
namespace tt {
class ComponentRegistry;
void RegisterScreenCoreComponents(ComponentRegistry& registry);
}  // namespace tt
