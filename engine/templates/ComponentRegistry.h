#pragma once
// Every component type a template may name, with its field table. Types register once, at
// start-up, under the name templates use ("SpriteRenderer", "Location"):
//
//   ComponentRegistry::Global().Register<HiddenLocationObject, SelectLocationObject>("HiddenLocationObject");
//
// A class with a static Describe(FieldTable<T>&) gets its fields from it; the base's fields (a
// registered base named as the second type) come first. Abstract bases register with
// RegisterAbstract so references to them can be checked. Transform subclasses (the interface's
// RectTransform) register with RegisterTransform and are selected by an object's "transform": {"type": ...}.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/templates/FieldTable.h"

namespace tt {

struct ComponentType {
    std::string name;
    std::string baseName;  // "" when it derives from no registered type
    std::type_index type = typeid(void);
    std::function<Component&(GameObject&)> add;           // null for abstract types and transforms
    std::function<Transform&(GameObject&)> useTransform;  // transforms only
    std::vector<FieldInfo> fields;

    const FieldInfo* FindField(const std::string& field) const;
};

class ComponentRegistry {
public:
    // The registry of the process; the engine's own components are registered on first use.
    static ComponentRegistry& Global();

    template <typename T, typename Base = void>
    ComponentType& Register(std::string name) {
        ComponentType& type = Add<T, Base>(std::move(name));
        if constexpr (!std::is_abstract_v<T>)
            type.add = [](GameObject& o) -> Component& { return o.AddComponent<T>(); };
        return type;
    }
    template <typename T, typename Base = void>
    ComponentType& RegisterAbstract(std::string name) {
        return Add<T, Base>(std::move(name));
    }
    template <typename T>
    ComponentType& RegisterTransform(std::string name) {
        ComponentType& type =
            Add<T, std::conditional_t<std::is_same_v<T, Transform>, void, Transform>>(std::move(name));
        if constexpr (!std::is_same_v<T, Transform>)
            type.useTransform = [](GameObject& o) -> Transform& { return o.UseTransform<T>(); };
        else
            type.useTransform = [](GameObject& o) -> Transform& { return o.GetTransform(); };
        return type;
    }

    const ComponentType* Find(const std::string& name) const;
    const ComponentType* Find(std::type_index type) const;
    // True when `name` is `base` or derives from it through registered bases.
    bool IsA(const std::string& name, const std::string& base) const;
    std::vector<std::string> Names() const;

    // For previews of content whose game components are not linked in: unknown component types
    // (and overrides of them) are left out with a warning instead of failing the load.
    void SetSkipUnknownTypes(bool skip) { skipUnknown_ = skip; }
    bool SkipsUnknownTypes() const { return skipUnknown_; }

private:
    template <typename T, typename Base>
    ComponentType& Add(std::string name) {
        // Registering again (a second start-up in tests) keeps the first registration.
        if (auto it = byName_.find(name); it != byName_.end()) {
            if (it->second->type != std::type_index(typeid(T)))
                throw std::logic_error("component type name \"" + name + "\" is taken by another class");
            return *it->second;
        }
        auto type = std::make_unique<ComponentType>();
        type->name = name;
        type->type = typeid(T);
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            const ComponentType* base = Find(typeid(Base));
            if (base) {
                type->baseName = base->name;
                type->fields = base->fields;
            }
        }
        if constexpr (requires(FieldTable<T> & t) { T::Describe(t); }) {
            FieldTable<T> table;
            T::Describe(table);
            for (FieldInfo& f : table.Fields()) type->fields.push_back(std::move(f));
        }
        ComponentType& result = *type;
        byType_[typeid(T)] = type.get();
        byName_[name] = std::move(type);
        return result;
    }

    std::map<std::string, std::unique_ptr<ComponentType>> byName_;
    std::map<std::type_index, ComponentType*> byType_;
    bool skipUnknown_ = false;
};

}  // namespace tt
