#pragma once
// Registers the components of locations and of their loading under the names templates use.
namespace tt {
class ComponentRegistry;
void RegisterWorldComponents(ComponentRegistry& registry);
}  // namespace tt
