/*
 * Turns template JSON into a tree of nodes and builds game objects from that tree. Dependencies
 * lists the assets that the raw JSON names, Parse checks the JSON and stores every field as a
 * parsed value, and Instantiate creates the objects and writes those values into them. Parser and
 * Builder each live for one call and both put work off: Parser notes JSON to read once the tree
 * stands, Builder notes assignments to run once all objects stand. A node may stand for a nested
 * template's root, so the helpers that walk nodes look into the nested tree first and then at the
 * node's own additions.
 */
#include "engine/templates/Template.h"

#include <fmt/format.h>

#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <set>

#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/templates/ComponentRegistry.h"

namespace tt {
namespace {

using nlohmann::json;
using Node = Template::Node;

// Problem adds nothing once the list is this long. The load still fails, because the list is not
// empty.
constexpr std::size_t kMaxProblems = 50;

std::string Join(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) out += (out.empty() ? "" : "\n") + line;
    return out;
}

// What an instance of a node looks like: a nested template's root plus the outer node's additions.
std::string EffectiveName(const Node& node) {
    // The node's own name wins, then the nested root is asked in the same way, however deep the
    // nesting goes. Build creates objects under this name, so paths checked while parsing match
    // the built objects.
    if (node.name) return *node.name;
    if (node.nested) return EffectiveName(node.nested->Root());
    return "Object";
}

// Nested children come before added ones, the order in which Build creates them. With two children
// of the same name, "the first" is then the same one here and in the instance.
void ForEachChild(const Node& node, const std::function<void(const Node&)>& visit) {
    if (node.nested) ForEachChild(node.nested->Root(), visit);
    for (const Node& child : node.children) visit(child);
}

// Overrides are not visited, since they change components of the nested template and add none.
void ForEachComponent(const Node& node, const std::function<void(const ComponentType&)>& visit) {
    if (node.nested) ForEachComponent(node.nested->Root(), visit);
    for (const auto& spec : node.components) visit(*spec.type);
}

// Empty parts and "." are dropped, so "a//./b" gives {"a", "b"}, while "" and "." give an empty
// list, which FindNode takes as the root.
std::vector<std::string> SplitPath(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The test is <= because "a/" leaves start equal to the size. substr then returns an empty
    // part, which is dropped, and the loop ends.
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string part =
            path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        if (!part.empty() && part != ".") parts.push_back(part);
        if (slash == std::string::npos) break;
        start = slash + 1;
    }
    return parts;
}

// The node a path names from `root` (first child of each name, as GameObject::Find); null if none.
const Node* FindNode(const Node& root, const std::string& path) {
    // The result may lie inside a nested template's tree, which is shared by all its users, so it
    // is returned as const.
    const Node* current = &root;
    for (const std::string& part : SplitPath(path)) {
        const Node* next = nullptr;
        ForEachChild(*current, [&](const Node& child) {
            if (!next && EffectiveName(child) == part) next = &child;
        });
        if (!next) return nullptr;
        current = next;
    }
    return current;
}

// A nested template's count already includes its root, which this node stands for. A node with a
// nested template of 3 objects and one plain child counts 3 + 1 = 4.
std::size_t CountObjects(const Node& node) {
    std::size_t count = node.nested ? node.nested->ObjectCount() : 1;
    for (const Node& child : node.children) count += CountObjects(child);
    return count;
}

}  // namespace

// The base class is initialised before the member, so Join reads the problems before they are
// moved away.
TemplateError::TemplateError(std::vector<std::string> problems)
    : std::runtime_error(Join(problems)), problems_(std::move(problems)) {}

std::size_t Template::ObjectCount() const {
    return CountObjects(root_);
}

// ---------------------------------------------------------------------------------------------
// Loading: two passes. The first builds the object tree (names, components, nested templates) so
// that the second can check references while it parses every field.

class Template::Parser {
public:
    Parser(const std::string& file, AssetDatabase& db, const ComponentRegistry& registry)
        : file_(file), db_(db), registry_(registry) {}

    // Fills `node` from `j` and recurses into the children. Most mistakes are reported and passed
    // over, so one load can list many of them. The JSON of transforms, overrides and components is
    // noted for Fields, which reads their values. The root has the path "", so its child "Door" is
    // "Door" and a child of that "Door/Handle".
    void Structure(const json& j, Node& node, const std::string& path, bool isRoot) {
        if (!j.is_object())
            return Problem(path, "", "", "an object must be a JSON object, got " + FieldContext::Describe(j));
        static const char* known[] = {"name",     "active",   "transform", "components",
                                      "children", "template", "overrides"};
        for (const auto& [key, value] : j.items()) {
            if (std::find(std::begin(known), std::end(known), key) == std::end(known))
                Problem(
                    path, "", key,
                    "unknown member (name, active, transform, components, children, template, overrides)");
        }
        // `j` is const, and operator[] on a const json object must not be given a missing key, so
        // contains comes first here and below.
        if (j.contains("name")) {
            // A '/' would make the object impossible to name, as SplitPath cuts paths there.
            if (j["name"].is_string() && !j["name"].get<std::string>().empty() &&
                j["name"].get<std::string>().find('/') == std::string::npos)
                node.name = j["name"].get<std::string>();
            else
                Problem(path, "", "name",
                        "expected a name without '/', got " + FieldContext::Describe(j["name"]));
        } else if (isRoot && !j.contains("template")) {
            // A root without a name takes the file's stem, "props/Door.json" giving "Door". A root
            // with a template is left unnamed, so that EffectiveName finds the nested root's name.
            node.name = std::filesystem::path(file_).stem().string();
        }
        // Left unset when absent, which lets a nested template's own setting stand.
        if (j.contains("active")) {
            if (j["active"].is_boolean())
                node.active = j["active"].get<bool>();
            else
                Problem(path, "", "active",
                        "expected true or false, got " + FieldContext::Describe(j["active"]));
        }
        if (j.contains("template")) {
            const json& t = j["template"];
            if (!t.is_string()) {
                Problem(path, "", "template", "expected a template path, got " + FieldContext::Describe(t));
            } else if (!(node.nested = db_.Find<Template>(t.get<std::string>()))) {
                Problem(path, "", "template",
                        fmt::format("template \"{}\" could not be loaded", t.get<std::string>()));
            }
        } else if (j.contains("overrides")) {
            Problem(path, "", "overrides", "overrides need a \"template\" to apply to");
        }
        if (j.contains("transform")) {
            const json& t = j["transform"];
            // Plain Transform is the default, and a "type" member may replace it with a type that
            // has useTransform.
            node.transformType = registry_.Find(typeid(Transform));
            if (!t.is_object()) {
                Problem(path, "transform", "", "expected an object, got " + FieldContext::Describe(t));
            } else if (t.contains("type")) {
                const ComponentType* type =
                    t["type"].is_string() ? registry_.Find(t["type"].get<std::string>()) : nullptr;
                if (!type || !type->useTransform)
                    Problem(path, "transform", "type",
                            "names no transform type, got " + FieldContext::Describe(t["type"]));
                else
                    node.transformType = type;
            }
        }
        if (j.contains("components")) {
            const json& list = j["components"];
            if (!list.is_array())
                Problem(path, "", "components", "expected a list, got " + FieldContext::Describe(list));
            else
                for (std::size_t i = 0; i < list.size(); ++i) {
                    const json& c = list[i];
                    const std::string where = fmt::format("components[{}]", i);
                    if (!c.is_object() || !c.contains("type") || !c["type"].is_string()) {
                        Problem(path, where, "type", "a component needs a \"type\"");
                        continue;
                    }
                    const ComponentType* type = registry_.Find(c["type"].get<std::string>());
                    // A type skipped here leaves no spec and no noted JSON, so its fields are not
                    // checked either.
                    if (!type && registry_.SkipsUnknownTypes()) {
                        Skipped(c["type"].get<std::string>());
                        continue;
                    }
                    // A type without `add` cannot be put on an object as a component, so it is
                    // refused like an unknown one.
                    if (!type || !type->add) {
                        Problem(path, c["type"].get<std::string>(), "type", "unknown component type");
                        continue;
                    }
                    // Just the type is known now. Fields fills in `enabled` and the field values.
                    node.components.push_back({type, std::nullopt, {}});
                    // The component is noted by index, as a later push_back may move the vector's
                    // elements and leave a pointer dangling.
                    componentJson_.push_back({&node, node.components.size() - 1, &c, path});
                }
        }
        if (j.contains("children")) {
            const json& list = j["children"];
            if (!list.is_array()) {
                Problem(path, "", "children", "expected a list, got " + FieldContext::Describe(list));
            } else {
                // Sized once before recursing, because nodeJson_ and componentJson_ keep the
                // addresses of these nodes. Adding children one at a time could move them.
                node.children.resize(list.size());
                for (std::size_t i = 0; i < list.size(); ++i) {
                    // This name is used for error paths. A child without a text name appears by
                    // its position, such as "children[2]".
                    std::string childName =
                        list[i].is_object() && list[i].contains("name") && list[i]["name"].is_string()
                            ? list[i]["name"].get<std::string>()
                            : fmt::format("children[{}]", i);
                    Structure(list[i], node.children[i], path.empty() ? childName : path + "/" + childName,
                              false);
                }
            }
        }
        nodeJson_.push_back({&node, &j, path});
    }

    // Second pass, to be run after Structure on the same root and while the JSON is still alive,
    // since the notes point into both.
    void Fields(Node& root) {
        // Set before any field is parsed, because CheckReference searches from here.
        root_ = &root;
        for (auto& [node, j, path] : nodeJson_) {
            if (j->contains("transform") && (*j)["transform"].is_object() && node->transformType)
                node->transformFields =
                    ParseFields((*j)["transform"], *node->transformType, path, "transform", true);
            if (node->nested && j->contains("overrides")) Overrides((*j)["overrides"], *node, path);
        }
        for (auto& [node, index, c, path] : componentJson_) {
            Template::ComponentSpec& spec = node->components[index];
            if (c->contains("enabled")) {
                if ((*c)["enabled"].is_boolean())
                    spec.enabled = (*c)["enabled"].get<bool>();
                else
                    Problem(path, spec.type->name, "enabled", "expected true or false");
            }
            // ParseFields passes over "enabled" for components, which is why it is read separately
            // above.
            spec.fields = ParseFields(*c, *spec.type, path, spec.type->name, false);
        }
    }

    // Each FieldContext made by Context writes into this list, so errors found by the field codecs
    // land here too. Parse looks at it after each pass.
    std::vector<std::string> problems;

private:
    void Skipped(const std::string& type) {
        // insert reports true just the first time, so a type used by twenty objects is logged once
        // per parse.
        if (skipped_.insert(type).second)
            log::Warning("{}: component type \"{}\" is not known here; left out", file_, type);
    }

    void Problem(const std::string& path, const std::string& component, const std::string& field,
                 const std::string& what) {
        if (problems.size() >= kMaxProblems) return;
        FieldContext ctx = Context(path, component, field);
        ctx.Error(what);
    }

    // The context points at this parser's problem list and its callback captures `this`, so it
    // must not outlive the parser.
    FieldContext Context(const std::string& path, const std::string& component, const std::string& field) {
        FieldContext ctx;
        ctx.file = file_;
        // The root's empty path is shown as "/", so the message does not name an empty object.
        ctx.objectPath = path.empty() ? "/" : path;
        ctx.component = component;
        ctx.field = field;
        ctx.db = &db_;
        ctx.errors = &problems;
        ctx.checkReference = [this](const std::string& ref, const std::string& type) {
            return CheckReference(ref, type);
        };
        return ctx;
    }

    // Returns the reason for a refusal, or "" when the reference holds. It needs root_, which
    // Fields sets; contexts made during Structure just report errors and do not get here.
    std::string CheckReference(const std::string& ref, const std::string& type) const {
        const Node* target = FindNode(*root_, ref);
        if (!target) return fmt::format("no object \"{}\" in this template", ref);
        if (type.empty()) return {};
        bool found = false;
        // IsA lets a reference to a base type accept an object that has a subclass of it. An empty
        // type, handled above, asks just for the object.
        ForEachComponent(*target,
                         [&](const ComponentType& c) { found = found || registry_.IsA(c.name, type); });
        return found ? std::string() : fmt::format("object \"{}\" has no {}", ref, type);
    }

    // Parses each member of `j` as a field of `type`. Each result keeps a pointer to the type's
    // FieldInfo, so the registered type must outlive the template.
    std::vector<Template::ParsedField> ParseFields(const json& j, const ComponentType& type,
                                                   const std::string& path, const std::string& component,
                                                   bool isTransform) {
        std::vector<Template::ParsedField> out;
        for (const auto& [key, value] : j.items()) {
            // "type" and a component's "enabled" are read by the callers. A transform has no such
            // switch, so "enabled" there is looked up like any other field.
            if (key == "type" || (!isTransform && key == "enabled")) continue;
            const FieldInfo* info = type.FindField(key);
            if (!info) {
                Problem(path, component, key, fmt::format("unknown field of {}", type.name));
                continue;
            }
            FieldContext ctx = Context(path, component, key);
            std::any parsed = info->parse(value, ctx);
            // An empty value means the codec has already reported the error, so the field is just
            // left out.
            if (parsed.has_value()) out.push_back({info, std::move(parsed)});
        }
        return out;
    }

    // Reads changes to objects inside the nested template. Fields calls this for nodes with a
    // nested template only, so node.nested is not null here.
    void Overrides(const json& o, Node& node, const std::string& path) {
        if (!o.is_object()) return Problem(path, "", "overrides", "expected {\"object path\": {...}}");
        const Node& nestedRoot = node.nested->Root();
        for (const auto& [target, patchJson] : o.items()) {
            // Errors name both places: for the node "Door" and the target "Handle" the object
            // reads as Door (override of "Handle").
            const std::string where =
                fmt::format("{} (override of \"{}\")", path.empty() ? "/" : path, target);
            // The search covers the nested template alone. Children that this node adds are not
            // found; they are set where they are declared.
            const Node* inner = FindNode(nestedRoot, target);
            if (!inner) {
                Problem(path, "overrides", target,
                        fmt::format("no object \"{}\" in {}", target, node.nested->File()));
                continue;
            }
            if (!patchJson.is_object()) {
                Problem(path, "overrides", target,
                        "expected {\"active\", \"transform\", \"<Component>\": {fields}}");
                continue;
            }
            Template::Patch patch;
            patch.path = target;
            for (const auto& [key, value] : patchJson.items()) {
                if (key == "active") {
                    if (value.is_boolean())
                        patch.active = value.get<bool>();
                    else
                        Problem(where, "", "active", "expected true or false");
                } else if (key == "transform") {
                    // The target's own transform type is used, so fields that only this type has
                    // can be overridden.
                    const ComponentType* t =
                        inner->transformType ? inner->transformType : registry_.Find(typeid(Transform));
                    if (value.is_object())
                        patch.transformFields = ParseFields(value, *t, where, "transform", true);
                    else
                        Problem(where, "transform", "", "expected an object");
                } else {
                    const ComponentType* type = registry_.Find(key);
                    if (!type && registry_.SkipsUnknownTypes()) {
                        Skipped(key);
                        continue;
                    }
                    // A patch changes a component that exists and cannot add one. The key may name
                    // a base type, as IsA accepts subclasses, but the fields are then looked up in
                    // the type the key names.
                    bool present = false;
                    const std::string& overriddenType =
                        key;  // (a structured binding cannot be captured by clang 14)
                    if (type)
                        ForEachComponent(*inner, [&](const ComponentType& c) {
                            present = present || registry_.IsA(c.name, overriddenType);
                        });
                    if (!type || !present) {
                        Problem(where, key, "", fmt::format("the object has no {} to override", key));
                        continue;
                    }
                    if (!value.is_object()) {
                        Problem(where, key, "", "expected an object of fields");
                        continue;
                    }
                    patch.components.push_back(
                        {type, std::nullopt, ParseFields(value, *type, where, key, false)});
                    if (value.contains("enabled")) {
                        if (value["enabled"].is_boolean())
                            patch.components.back().enabled = value["enabled"].get<bool>();
                        else
                            Problem(where, key, "enabled", "expected true or false");
                    }
                }
            }
            node.overrides.push_back(std::move(patch));
        }
    }

    struct NodeJson {
        Node* node;
        const json* j;
        std::string path;
    };
    struct ComponentJson {
        Node* node;
        std::size_t index;
        const json* c;
        std::string path;
    };
    // The parser holds references to its inputs, so they must outlive it, as they do within Parse.
    const std::string& file_;
    AssetDatabase& db_;
    const ComponentRegistry& registry_;
    const Node* root_ = nullptr;
    std::vector<NodeJson> nodeJson_;
    std::vector<ComponentJson> componentJson_;
    std::set<std::string> skipped_;
};

// Returns a complete template or throws a TemplateError with the problems collected; a partly
// parsed template is not handed out.
std::shared_ptr<Template> Template::Parse(const json& j, const std::string& file, AssetDatabase& db,
                                          const ComponentRegistry& registry) {
    auto result = std::make_shared<Template>();
    result->file_ = file;
    Parser parser(file, db, registry);
    parser.Structure(j, result->root_, "", true);
    // Fields runs just on a sound tree. A component or nested template that failed to load would
    // otherwise cause further errors in references that are right.
    if (parser.problems.empty()) parser.Fields(result->root_);
    if (!parser.problems.empty()) throw TemplateError(std::move(parser.problems));
    return result;
}

// Works on raw JSON, with no tree and no loaded assets. Members of the wrong kind are passed over
// silently, as reporting them is left to Parse. An asset named twice is listed twice.
std::vector<AssetDependency> Template::Dependencies(const json& j, const ComponentRegistry& registry) {
    std::vector<AssetDependency> deps;
    // An unregistered type or a value that is no object adds nothing. This also covers override
    // keys such as "active", whose value is a boolean.
    const auto collectFields = [&](const json& fieldsJson, const ComponentType* type) {
        if (!type || !fieldsJson.is_object()) return;
        for (const auto& [key, value] : fieldsJson.items())
            if (const FieldInfo* info = type->FindField(key)) info->collect(value, deps);
    };
    // A std::function, because the lambda has to call itself by name for the children.
    std::function<void(const json&)> visit = [&](const json& o) {
        if (!o.is_object()) return;
        if (o.contains("template") && o["template"].is_string())
            deps.push_back({typeid(Template), o["template"].get<std::string>()});
        if (o.contains("components") && o["components"].is_array())
            for (const json& c : o["components"])
                if (c.is_object() && c.contains("type") && c["type"].is_string())
                    collectFields(c, registry.Find(c["type"].get<std::string>()));
        if (o.contains("overrides") && o["overrides"].is_object())
            for (const auto& [path, patch] : o["overrides"].items())
                if (patch.is_object())
                    for (const auto& [key, value] : patch.items()) collectFields(value, registry.Find(key));
        if (o.contains("children") && o["children"].is_array())
            for (const json& child : o["children"]) visit(child);
    };
    visit(j);
    return deps;
}

// ---------------------------------------------------------------------------------------------
// Instantiation: build every object inactive, then set all fields (references need every object
// to exist), then inject, then activate.

class Template::Builder {
public:
    struct Assignment {
        // Must hold exactly a Component* or a Transform*, since FieldTable's Cast turns the void
        // pointer back into that base before its dynamic_cast. Storing a pointer to the derived
        // class could give a wrong address.
        void* owner;
        // Points into the template's nodes, so the template must stay alive until Finish has run.
        const Template::ParsedField* field;
        // The context of the template that wrote the field, as its references are paths from that
        // template's root.
        InstanceContext* ctx;
    };

    // Creates the object for `node` and everything below it, and queues field values instead of
    // writing them. `parent` is null just for the instance's root.
    GameObject* Build(const Node& node, GameObject* parent, Scene* scene, InstanceContext* ctx) {
        GameObject* object = nullptr;
        if (node.nested) {
            // References inside the nested template start at its own root, so it gets a context of
            // its own, while the additions below keep `ctx`.
            InstanceContext* inner = &contexts.emplace_back();
            object = Build(node.nested->Root(), parent, scene, inner);
        } else {
            const std::string name = EffectiveName(node);
            object = parent  ? GameObject::Create(name, parent)
                     : scene ? scene->CreateObject(name)
                             : GameObject::Create(name);
            if (!parent) object->SetActive(false);  // the root stays inactive until everything is set
            // Done before the transform's address is queued below, so that the address is that of
            // the transform the object ends up with.
            if (node.transformType && node.transformType->useTransform)
                node.transformType->useTransform(*object);
        }
        // The first object built with a context is its root. This must come before the children
        // are built, as they share the context.
        if (!ctx->root) ctx->root = object;
        // For a nested template this replaces the name its own root was created with.
        if (node.name) object->SetName(*node.name);
        // Runs after the nested Build, so the outer node's setting replaces the nested root's.
        if (node.active) {
            if (!parent)
                rootActive = node.active;
            else
                object->SetActive(*node.active);
        }
        for (const auto& f : node.transformFields) assignments.push_back({&object->GetTransform(), &f, ctx});
        for (const auto& spec : node.components) {
            Component& component = spec.type->add(*object);
            if (spec.enabled) component.SetEnabled(*spec.enabled);
            for (const auto& f : spec.fields) assignments.push_back({&component, &f, ctx});
        }
        // Children get their place from the parent, so no scene is passed on.
        for (const Node& child : node.children) Build(child, object, nullptr, ctx);
        // Patches come last, so their assignments follow those of the nested template and win. If
        // the template sets speed to 1 and the override to 5, Finish assigns 1 and then 5.
        if (node.nested) Patches(node, *object, ctx);
        return object;
    }

    void Patches(const Node& node, GameObject& object, InstanceContext* outer) {
        // Used just to find the targets from the nested root. The queued values take `outer`
        // instead, because references in an override were checked against the outer template. This
        // view is never stored, so it can be a local.
        InstanceContext nestedView;
        nestedView.root = &object;
        for (const auto& patch : node.overrides) {
            GameObject* target = nestedView.Find(patch.path);
            if (!target) continue;  // checked when loading
            if (patch.active) {
                // The instance's root stays inactive until everything is set; remember the wish.
                if (!target->Parent())
                    rootActive = patch.active;
                else
                    target->SetActive(*patch.active);
            }
            for (const auto& f : patch.transformFields)
                assignments.push_back({&target->GetTransform(), &f, outer});
            for (const auto& spec : patch.components) {
                // The first component that is of the named type or a subclass is patched; others
                // of the same type are left as they are.
                Component* component = nullptr;
                for (const auto& c : target->Components())
                    if (!component &&
                        registry->IsA(registry->Find(typeid(*c)) ? registry->Find(typeid(*c))->name : "",
                                      spec.type->name))
                        component = c.get();
                if (!component) continue;
                if (spec.enabled) component->SetEnabled(*spec.enabled);
                for (const auto& f : spec.fields) assignments.push_back({component, &f, outer});
            }
        }
    }

    // The order matters: injection sees objects whose fields are set, and activation comes when
    // both are done.
    GameObject* Finish(GameObject* object, Container* container) {
        // Assignments run in the order they were queued, so the last value for a field stays.
        for (const auto& a : assignments) a.field->info->assign(a.owner, a.field->value, *a.ctx);
        if (container) container->InjectObjectTree(*object);
        // Without a wish from a node or a patch the root becomes active.
        object->SetActive(rootActive.value_or(true));
        return object;
    }

    const ComponentRegistry* registry = &ComponentRegistry::Global();
    // A deque, because assignments keep pointers to its elements and emplace_back on a deque does
    // not move them, as it could in a vector.
    std::deque<InstanceContext> contexts;
    std::vector<Assignment> assignments;
    // The last writer wins: a nested root first, then the node that uses it, then that node's
    // patches.
    std::optional<bool> rootActive;
};

GameObject* Template::Instantiate(Container* container, GameObject* parent) const {
    Builder builder;
    InstanceContext* ctx = &builder.contexts.emplace_back();
    // Built without the parent, since Build and Patches know the instance's root by its having
    // none. It is attached afterwards, still inactive, and Finish activates it in place.
    GameObject* object = builder.Build(root_, nullptr, nullptr, ctx);
    if (parent) object->SetParent(parent, false);
    return builder.Finish(object, container);
}

GameObject* Template::Instantiate(Container* container, Scene& scene) const {
    Builder builder;
    InstanceContext* ctx = &builder.contexts.emplace_back();
    // The scene creates the root object itself, so nothing has to be attached before Finish.
    GameObject* object = builder.Build(root_, nullptr, &scene, ctx);
    return builder.Finish(object, container);
}

}  // namespace tt
