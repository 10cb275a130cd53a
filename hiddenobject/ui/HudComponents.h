#pragma once
// Registers the in-level interface's components under the names screen templates use.
namespace tt {
class ComponentRegistry;
void RegisterHudComponents(ComponentRegistry& registry);
}  // namespace tt
