#pragma once
// Registers the settings popup, its switch and language item, and the back button mark.
namespace tt {

class ComponentRegistry;

void RegisterSettingsComponents(ComponentRegistry& registry);

}  // namespace tt
