/*
 * Turns a parse problem into one line that says where in the template it arose and adds it to the
 * caller's list, and finds the object that a reference path names in an instance being built.
 */
#include "engine/templates/FieldContext.h"

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/JsonLimits.h"

namespace tt {

void FieldContext::Error(const std::string& message) const {
    // Without a list the message is dropped.
    if (!errors) return;
    // The component and field parts are added just when set, so a problem with a whole object
    // reads "a.json: object "Door": message".
    std::string where = fmt::format("{}: object \"{}\"", file, objectPath);
    if (!component.empty()) where += fmt::format(": {}", component);
    if (!field.empty()) where += fmt::format(": field \"{}\"", field);
    errors->push_back(where + ": " + message);
}

std::string FieldContext::Describe(const nlohmann::json& v) {
    const std::string text = json_limits::Shorten(v);
    switch (v.type()) {
        case nlohmann::json::value_t::null:
            return "null";
        case nlohmann::json::value_t::boolean:
            return "a boolean " + text;
        case nlohmann::json::value_t::string:
            return "a text " + text;
        case nlohmann::json::value_t::array:
            return "a list " + text;
        case nlohmann::json::value_t::object:
            return "an object " + text;
        default:
            return "a number " + text;
    }
}

GameObject* InstanceContext::Find(const std::string& path) const {
    if (!root) return nullptr;
    // The root is answered here, without a search among its children.
    if (path.empty() || path == ".") return root;
    return root->Find(path);
}

}  // namespace tt
