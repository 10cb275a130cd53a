#pragma once
// Registers the level path's components for templates.
namespace tt {

class ComponentRegistry;

void RegisterLevelComponents(ComponentRegistry& registry);

}  // namespace tt
