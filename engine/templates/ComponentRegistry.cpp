/*
 * Looks up registered component types by template name or C++ type and follows their base names.
 * Global() creates the one registry and fills it with the engine's types before handing it out for
 * the first time.
 */
#include "engine/templates/ComponentRegistry.h"

#include "engine/templates/EngineComponents.h"

namespace tt {

const FieldInfo* ComponentType::FindField(const std::string& field) const {
    // Base fields come first in the list, so a base field wins over a derived one of the same
    // name.
    for (const FieldInfo& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    // The comma expression gives the static an initialiser that runs once. The registry is passed
    // as an argument because calling Global() from inside that registration would re-enter this
    // initialisation.
    static const bool registered = (RegisterEngineComponents(registry), true);
    (void)registered;
    return registry;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) const {
    const auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::Find(std::type_index type) const {
    const auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

bool ComponentRegistry::IsA(const std::string& name, const std::string& base) const {
    // "PolygonCollider2D" is a "Collider2D" after one step up. An unregistered name gives false,
    // even when compared with itself.
    for (const ComponentType* t = Find(name); t; t = t->baseName.empty() ? nullptr : Find(t->baseName))
        if (t->name == base) return true;
    return false;
}

std::vector<std::string> ComponentRegistry::Names() const {
    std::vector<std::string> names;
    for (const auto& [name, type] : byName_) names.push_back(name);
    return names;
}

}  // namespace tt
