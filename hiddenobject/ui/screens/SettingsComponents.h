#pragma once
// Registers the settings popup, its switch and its language item.
namespace tt {

class ComponentRegistry;

void RegisterSettingsComponents(ComponentRegistry& registry);

}  // namespace tt
