#pragma once
// What parsing a template field and applying it need to know: where the value comes from (for
// clear errors) and which objects exist (for references).
#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <string>
#include <vector>

namespace tt {

class AssetDatabase;
class GameObject;

// Parse time (loading the template): reports errors naming file, object path, component and field.
class FieldContext {
public:
    std::string file;
    std::string objectPath;  // "Root/Child"
    std::string component;   // component type, "transform" or an override
    std::string field;       // "color", "points[2]", "moving.speed"
    AssetDatabase* db = nullptr;
    std::vector<std::string>* errors = nullptr;
    // Checks that `path` names an object of the template and, unless `componentType` is empty, that
    // it has a component of that type (or a subclass). Returns a reason when not, "" when fine.
    std::function<std::string(const std::string& path, const std::string& componentType)> checkReference;

    // Records "file: object "a/b": component X: field "f": message".
    void Error(const std::string& message) const;
    // The JSON kind for messages: "a number", "a text \"abc\"", "an object"...
    static std::string Describe(const nlohmann::json& value);
};

// Apply time (instantiating): finds the objects that references name.
class InstanceContext {
public:
    GameObject* root = nullptr;
    // The object at a path relative to the root ("" is the root); null when absent.
    GameObject* Find(const std::string& path) const;
};

}  // namespace tt
