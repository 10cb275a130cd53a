#pragma once
// A template: a JSON tree of objects with their components and fields, checked when it loads and
// instantiated any number of times. Screens, locations and scenes are templates. The format is
// described in docs/ARCHITECTURE.md ("Templates"); in short:
//
//   {"name": "Location", "active": true,
//    "transform": {"position": [0, 0], "z": 0, "rotation": 0, "scale": [1, 1]},
//    "components": [{"type": "SpriteRenderer", "sprite": "atlases/objects.json#apple", "order": 2},
//                   {"type": "Location", "locationBound": "Bounds"}],
//    "children": [{"name": "Bounds", ...},
//                 {"template": "templates/objects/cat.json", "name": "Cat",
//                  "overrides": {"View": {"SpriteRenderer": {"color": "#ff8080"}}}}]}
//
// Loading reports every problem at once, each naming the file, the object path and the field:
// unknown members and fields, wrong value types, references to objects that do not exist (or lack
// the component), assets that are missing. Nothing is instantiated from a template that failed.
#include <nlohmann/json_fwd.hpp>

#include <any>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/assets/AssetDatabase.h"

namespace tt {

class Container;
class GameObject;
class Scene;
class ComponentRegistry;
struct ComponentType;
struct FieldInfo;

class TemplateError : public std::runtime_error {
public:
    explicit TemplateError(std::vector<std::string> problems);
    const std::vector<std::string>& Problems() const { return problems_; }

private:
    std::vector<std::string> problems_;
};

class Template {
public:
    // Nested templates and assets the template needs must be loaded in `db` already (the asset
    // database's template loader sees to it). Throws TemplateError.
    static std::shared_ptr<Template> Parse(const nlohmann::json& json, const std::string& file,
                                           AssetDatabase& db, const ComponentRegistry& registry);
    // What must be loaded before Parse: nested templates and the assets its fields name.
    static std::vector<AssetDependency> Dependencies(const nlohmann::json& json,
                                                     const ComponentRegistry& registry);

    // Builds the objects under `parent` (null: a root of the active scene) or as a root of `scene`.
    // The tree is built inactive, fields are set, references resolved, every component's Construct
    // called through `container` (when given), and then the tree is activated as the template
    // says, so Awake already sees fields and services. Returns the root object.
    GameObject* Instantiate(Container* container, GameObject* parent = nullptr) const;
    GameObject* Instantiate(Container* container, Scene& scene) const;

    const std::string& File() const { return file_; }
    // Objects one instance makes (nested templates included).
    std::size_t ObjectCount() const;

    struct ParsedField {
        const FieldInfo* info = nullptr;
        std::any value;
    };
    struct ComponentSpec {
        const ComponentType* type = nullptr;
        std::optional<bool> enabled;
        std::vector<ParsedField> fields;
    };
    struct Patch {
        std::string path;
        std::optional<bool> active;
        std::vector<ParsedField> transformFields;
        std::vector<ComponentSpec> components;  // fields for the first component of each type
    };
    struct Node {
        std::optional<std::string> name;
        std::optional<bool> active;
        const ComponentType* transformType = nullptr;
        std::vector<ParsedField> transformFields;
        std::vector<ComponentSpec> components;
        std::vector<Node> children;
        std::shared_ptr<const Template> nested;
        std::vector<Patch> overrides;
    };

    const Node& Root() const { return root_; }

private:
    class Parser;
    class Builder;
    std::string file_;
    Node root_;
};

}  // namespace tt
