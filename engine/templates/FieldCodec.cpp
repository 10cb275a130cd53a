/*
 * Turns JSON values from templates into typed field values, and lists the assets those values will
 * need. Each parser returns a std::any: an empty one means failure, with the error already
 * reported to the context, while a null that is allowed gives a filled one. Lists and structs call
 * their elements' parsers and fail as a whole if one part fails. The collect functions walk the
 * same JSON but skip malformed values silently, leaving the reporting to the parsers.
 */
#include "engine/templates/FieldCodec.h"

#include <fmt/format.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/render/Atlas.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"

namespace tt::fields {

using nlohmann::json;

namespace {
// Reports and returns the empty std::any in one step, so a parser can end with a single return.
std::any Fail(FieldContext& c, const std::string& expected, const json& got) {
    c.Error("expected " + expected + ", got " + FieldContext::Describe(got));
    return {};
}
}  // namespace

std::any ParseBool(const json& v, FieldContext& c) {
    if (!v.is_boolean()) return Fail(c, "true or false", v);
    return v.get<bool>();
}

std::any ParseInt(const json& v, FieldContext& c) {
    // The range is checked in 64 bits before narrowing, so 3000000000 is refused instead of
    // wrapping.
    if (v.is_number_integer() && v.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
        v.get<std::int64_t>() <= std::numeric_limits<int>::max())
        return static_cast<int>(v.get<std::int64_t>());
    // Accepts whole values written as decimals: 3.0 gives 3, while 3.5 is refused. The 2e9 bound
    // lies below the largest int, 2147483647, so the cast cannot overflow.
    if (v.is_number_float() && std::floor(v.get<double>()) == v.get<double>() &&
        std::abs(v.get<double>()) < 2e9)
        return static_cast<int>(v.get<double>());
    return Fail(c, "a whole number", v);
}

std::any ParseFloat(const json& v, FieldContext& c) {
    if (!v.is_number()) return Fail(c, "a number", v);
    return v.get<float>();
}

std::any ParseString(const json& v, FieldContext& c) {
    if (!v.is_string()) return Fail(c, "a text", v);
    return v.get<std::string>();
}

std::any ParseVec2(const json& v, FieldContext& c) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) return Fail(c, "[x, y]", v);
    return Vec2{v[0].get<float>(), v[1].get<float>()};
}

std::any ParseColor(const json& v, FieldContext& c) {
    if (v.is_string()) {
        const std::string text = v.get<std::string>();
        // Length counts the '#': "#ff8000" has 7 characters and passes, the short form "#fff" is
        // refused. Digits are checked before FromHex sees the text.
        if ((text.size() == 7 || text.size() == 9) && text[0] == '#' &&
            text.find_first_not_of("0123456789abcdefABCDEF", 1) == std::string::npos)
            return Color::FromHex(text);
    }
    return Fail(c, "a colour \"#rrggbb\" or \"#rrggbbaa\"", v);
}

std::any ParseSortingLayer(const json& v, FieldContext& c) {
    // A value that is not a string takes the same -1 path as an unknown name, so both get the
    // message listing the valid layers.
    const int id = v.is_string() ? SortingLayers::IdOf(v.get<std::string>()) : -1;
    if (id >= 0) return SortingLayerId{id};
    std::string names;
    for (const auto& n : SortingLayers::All()) names += (names.empty() ? "" : ", ") + n;
    return Fail(c, "a sorting layer (" + names + ")", v);
}

std::any ParseSprite(const json& v, FieldContext& c) {
    // Null is a valid way to say "no sprite": the result holds an empty Sprite, unlike the empty
    // std::any of a failure.
    if (v.is_null()) return Sprite();
    if (!v.is_string() || v.get<std::string>().empty())
        return Fail(c, "a sprite \"atlas.json#name\" or \"image.png\"", v);
    // Without a database only the form of the value is checked; the result counts as parsed but
    // shows nothing.
    if (!c.db) return Sprite();
    try {
        return c.db->LoadSprite(v.get<std::string>());
    } catch (const std::exception& e) {
        // A load failure becomes an error on this field instead of an exception, so parsing can go
        // on to the other fields.
        c.Error(fmt::format("missing sprite \"{}\": {}", v.get<std::string>(), e.what()));
        return {};
    }
}

// Lists the whole atlas, not the single sprite, since the atlas is the unit that gets loaded.
void CollectSprite(const json& v, AssetList& out) {
    if (v.is_string() && !v.get<std::string>().empty())
        out.push_back({typeid(Atlas), AssetDatabase::SpriteAtlasPath(v.get<std::string>())});
}

std::any ParseAssetRef(const json& v, FieldContext& c) {
    if (v.is_null()) return AssetRef{};
    if (!v.is_string() || v.get<std::string>().empty()) return Fail(c, "an asset path", v);
    const std::string text = v.get<std::string>();
    const std::size_t hash = text.find('#');
    // Splits at the first '#': "atlases/objects.json#apple" gives that path and the name "apple".
    // Without one, npos makes substr take the whole text and the name stays empty.
    AssetRef ref{text.substr(0, hash), hash == std::string::npos ? std::string() : text.substr(hash + 1)};
    // Checks only that the file exists; the name after '#' is not looked up here.
    if (c.db && !c.db->Exists(ref.path)) {
        c.Error(fmt::format("missing asset \"{}\"", ref.path));
        return {};
    }
    return ref;
}

// True means the value is acceptable, which includes null. Callers must look at isNull before
// using path, because path is left untouched in that case.
bool ParseAssetPath(const json& v, FieldContext& c, std::string& path, bool& isNull) {
    isNull = v.is_null();
    if (isNull) return true;
    if (!v.is_string() || v.get<std::string>().empty()) {
        Fail(c, "an asset path", v);
        return false;
    }
    path = v.get<std::string>();
    return true;
}

void CollectAssetPath(const json& v, std::type_index type, AssetList& out) {
    if (v.is_string() && !v.get<std::string>().empty()) out.push_back({type, v.get<std::string>()});
}

std::any ParseReference(const json& v, FieldContext& c, const std::string& componentType) {
    // Null needs its own marker because the empty string is already a valid path, that of the root
    // object.
    if (v.is_null()) return kNullReference;
    if (!v.is_string()) return Fail(c, "an object path in this template (\"\" is the root) or null", v);
    const std::string path = v.get<std::string>();
    // The check is optional; when it is not set, the path is accepted as written. It returns a
    // description of the problem, or an empty text when the reference is good.
    if (c.checkReference) {
        const std::string problem = c.checkReference(path, componentType);
        if (!problem.empty()) {
            c.Error("dangling reference: " + problem);
            return {};
        }
    }
    return path;
}

std::any ParseArray(const json& v, FieldContext& c,
                    const std::function<std::any(const json&, FieldContext&)>& element) {
    if (!v.is_array()) return Fail(c, "a list", v);
    std::vector<std::any> items;
    bool ok = true;
    for (std::size_t i = 0; i < v.size(); ++i) {
        // Each element gets a copy of the context with its own place in it, such as "points[2]",
        // so errors name the exact entry and the caller's field stays unchanged.
        FieldContext ec = c;
        ec.field = fmt::format("{}[{}]", c.field, i);
        std::any item = element(v[i], ec);
        // A bad element does not stop the loop, so one load reports all the bad entries. An empty
        // list succeeds with no items.
        ok = ok && item.has_value();
        items.push_back(std::move(item));
    }
    if (!ok) return {};
    return items;
}

void CollectArray(const json& v, const std::function<void(const json&)>& element) {
    if (!v.is_array()) return;
    for (const json& e : v) element(e);
}

using StructValues = std::vector<std::pair<const FieldInfo*, std::any>>;

// The result pairs each parsed value with a pointer into `fields`, so that vector must outlive the
// result and must not be resized meanwhile. Fields the JSON leaves out get no entry, so assigning
// leaves them at the target's own values.
std::any ParseStruct(const json& v, FieldContext& c, const std::vector<FieldInfo>& fields,
                     const std::string&) {
    if (!v.is_object()) return Fail(c, "an object", v);
    StructValues values;
    bool ok = true;
    for (const auto& [key, value] : v.items()) {
        FieldContext ec = c;
        // Nested names build up a path: key "x" inside field "offset" is reported as "offset.x".
        ec.field = c.field + "." + key;
        const std::string& fieldName = key;  // (a structured binding cannot be captured by clang 14)
        const auto it = std::find_if(fields.begin(), fields.end(),
                                     [&](const FieldInfo& f) { return f.name == fieldName; });
        if (it == fields.end()) {
            // An unknown key fails the struct, which catches misspelt names, but the remaining
            // keys are still checked.
            ec.Error("unknown field");
            ok = false;
            continue;
        }
        std::any parsed = it->parse(value, ec);
        ok = ok && parsed.has_value();
        values.emplace_back(&*it, std::move(parsed));
    }
    if (!ok) return {};
    return values;
}

// `stored` must be a result of ParseStruct; any other content makes any_cast throw. Each field's
// own assign function writes into the target, in the order the JSON object yielded its keys.
void AssignStruct(void* target, const std::any& stored, InstanceContext& ctx, const std::vector<FieldInfo>&) {
    for (const auto& [info, value] : std::any_cast<const StructValues&>(stored))
        info->assign(target, value, ctx);
}

void CollectStruct(const json& v, AssetList& out, const std::vector<FieldInfo>& fields) {
    if (!v.is_object()) return;
    // Nested structs and lists are covered because each field brings its own collect function.
    // Keys without a matching field add nothing.
    for (const auto& [key, value] : v.items())
        for (const FieldInfo& f : fields)
            if (f.name == key) f.collect(value, out);
}

// Gives the template name for a C++ type, or an empty text when the type is not registered.
std::string ComponentTypeName(std::type_index type) {
    const ComponentType* found = ComponentRegistry::Global().Find(type);
    return found ? found->name : std::string();
}

}  // namespace tt::fields
