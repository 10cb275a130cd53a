#pragma once
// Registers the in-level boosters' components under the names templates use.
namespace tt {
class ComponentRegistry;
void RegisterBonusComponents(ComponentRegistry& registry);
}  // namespace tt
