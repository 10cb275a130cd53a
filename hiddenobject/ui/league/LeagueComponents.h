#pragma once

namespace tt {

class ComponentRegistry;

// The league screens and their table.
void RegisterLeagueComponents(ComponentRegistry& registry);

}  // namespace tt
