#pragma once
// How each field type is read from a template and given to its owner. Parse turns JSON into a
// stored value (an empty std::any after reporting an error), Assign writes the stored value into a
// field, Collect lists the assets a value needs loaded first.
//
// Supported: bool, int, float, std::string, Vec2 ([x, y]), Color ("#rrggbb[aa]"), SortingLayerId
// (a layer name), Sprite
// ("atlas.json#name" or "image.png"), AssetRef (a path checked but not loaded), std::shared_ptr<const
// X> for any asset type X (loaded with the template), GameObject*, Transform* and pointers to
// components (paths of objects in the same template), std::vector of any of these, and structs
// with a static Describe(FieldTable<S>&) (written as JSON objects).
#include <nlohmann/json_fwd.hpp>

#include <any>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"
#include "engine/templates/AssetRef.h"
#include "engine/templates/FieldContext.h"

namespace tt {

template <typename T>
class FieldTable;
struct FieldInfo;

using AssetList = std::vector<AssetDependency>;

namespace fields {
// Non-template helpers (FieldCodec.cpp) so that JSON stays out of this header.
std::any ParseBool(const nlohmann::json& v, FieldContext& ctx);
std::any ParseInt(const nlohmann::json& v, FieldContext& ctx);
std::any ParseFloat(const nlohmann::json& v, FieldContext& ctx);
std::any ParseString(const nlohmann::json& v, FieldContext& ctx);
std::any ParseVec2(const nlohmann::json& v, FieldContext& ctx);
std::any ParseColor(const nlohmann::json& v, FieldContext& ctx);
std::any ParseSprite(const nlohmann::json& v, FieldContext& ctx);
std::any ParseAssetRef(const nlohmann::json& v, FieldContext& ctx);
std::any ParseSortingLayer(const nlohmann::json& v, FieldContext& ctx);
void CollectSprite(const nlohmann::json& v, AssetList& out);
// A path text, or null; reports and returns false otherwise.
bool ParseAssetPath(const nlohmann::json& v, FieldContext& ctx, std::string& path, bool& isNull);
void CollectAssetPath(const nlohmann::json& v, std::type_index type, AssetList& out);
// A reference: an object path text or null, checked against the template. Stores the path
// (a std::string; "\x01" for null).
std::any ParseReference(const nlohmann::json& v, FieldContext& ctx, const std::string& componentType);
// Arrays: parses each element with the element's context field "name[i]".
std::any ParseArray(const nlohmann::json& v, FieldContext& ctx,
                    const std::function<std::any(const nlohmann::json&, FieldContext&)>& element);
void CollectArray(const nlohmann::json& v, const std::function<void(const nlohmann::json&)>& element);
// Structs: a JSON object of the struct's fields.
std::any ParseStruct(const nlohmann::json& v, FieldContext& ctx, const std::vector<FieldInfo>& fields,
                     const std::string& typeName);
void AssignStruct(void* target, const std::any& stored, InstanceContext& ctx,
                  const std::vector<FieldInfo>& fields);
void CollectStruct(const nlohmann::json& v, AssetList& out, const std::vector<FieldInfo>& fields);
// The registered name of a component type, "" when not registered.
std::string ComponentTypeName(std::type_index type);
inline const std::string kNullReference = "\x01";
}  // namespace fields

template <typename V, typename Enable = void>
struct FieldCodec;  // an unsupported field type fails to compile here

template <typename V>
struct PlainCodec {
    static void Assign(V& target, const std::any& stored, InstanceContext&) {
        target = std::any_cast<const V&>(stored);
    }
    static void Collect(const nlohmann::json&, AssetList&) {}
};

template <>
struct FieldCodec<bool> : PlainCodec<bool> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseBool(v, c); }
};
template <>
struct FieldCodec<int> : PlainCodec<int> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseInt(v, c); }
};
template <>
struct FieldCodec<float> : PlainCodec<float> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseFloat(v, c); }
};
template <>
struct FieldCodec<std::string> : PlainCodec<std::string> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseString(v, c); }
};
template <>
struct FieldCodec<Vec2> : PlainCodec<Vec2> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseVec2(v, c); }
};
template <>
struct FieldCodec<Color> : PlainCodec<Color> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseColor(v, c); }
};
template <>
struct FieldCodec<AssetRef> : PlainCodec<AssetRef> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseAssetRef(v, c); }
};
template <>
struct FieldCodec<SortingLayerId> : PlainCodec<SortingLayerId> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) {
        return fields::ParseSortingLayer(v, c);
    }
};
template <>
struct FieldCodec<Sprite> : PlainCodec<Sprite> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) { return fields::ParseSprite(v, c); }
    static void Collect(const nlohmann::json& v, AssetList& out) { fields::CollectSprite(v, out); }
};

// Assets loaded along with the template.
template <typename X>
struct FieldCodec<std::shared_ptr<const X>> {
    using Asset = std::remove_const_t<X>;
    static std::any Parse(const nlohmann::json& v, FieldContext& c) {
        std::string path;
        bool isNull = false;
        if (!fields::ParseAssetPath(v, c, path, isNull)) return {};
        if (isNull) return std::shared_ptr<const X>();
        std::shared_ptr<const X> asset = c.db ? c.db->Find<Asset>(path) : nullptr;
        if (!asset) {
            c.Error("asset \"" + path + "\" is not loaded");
            return {};
        }
        return asset;
    }
    static void Assign(std::shared_ptr<const X>& target, const std::any& stored, InstanceContext&) {
        target = std::any_cast<const std::shared_ptr<const X>&>(stored);
    }
    static void Collect(const nlohmann::json& v, AssetList& out) {
        fields::CollectAssetPath(v, typeid(Asset), out);
    }
};

// References to objects of the same template.
template <typename T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Component, T> || std::is_same_v<T, GameObject> ||
                                       std::is_base_of_v<Transform, T>>> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) {
        std::string type;
        if constexpr (std::is_base_of_v<Component, T>) type = fields::ComponentTypeName(typeid(T));
        return fields::ParseReference(v, c, type);
    }
    static void Assign(T*& target, const std::any& stored, InstanceContext& ctx) {
        const auto& path = std::any_cast<const std::string&>(stored);
        target = nullptr;
        if (path == fields::kNullReference) return;
        GameObject* object = ctx.Find(path);
        if (!object) return;
        if constexpr (std::is_same_v<T, GameObject>)
            target = object;
        else if constexpr (std::is_base_of_v<Transform, T>)
            target = dynamic_cast<T*>(&object->GetTransform());
        else
            target = object->GetComponent<T>();
    }
    static void Collect(const nlohmann::json&, AssetList&) {}
};

template <typename E>
struct FieldCodec<std::vector<E>> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) {
        return fields::ParseArray(
            v, c, [](const nlohmann::json& e, FieldContext& ec) { return FieldCodec<E>::Parse(e, ec); });
    }
    static void Assign(std::vector<E>& target, const std::any& stored, InstanceContext& ctx) {
        const auto& items = std::any_cast<const std::vector<std::any>&>(stored);
        target.clear();
        target.resize(items.size());
        for (std::size_t i = 0; i < items.size(); ++i) {
            E value{};
            FieldCodec<E>::Assign(value, items[i], ctx);
            target[i] = std::move(value);
        }
    }
    static void Collect(const nlohmann::json& v, AssetList& out) {
        fields::CollectArray(v, [&](const nlohmann::json& e) { FieldCodec<E>::Collect(e, out); });
    }
};

template <typename S>
concept DescribedStruct = requires(FieldTable<S>& table) {
    S::Describe(table);
}
&&!std::is_base_of_v<Component, S>;

template <typename S>
const std::vector<FieldInfo>& StructFields();

template <DescribedStruct S>
struct FieldCodec<S> {
    static std::any Parse(const nlohmann::json& v, FieldContext& c) {
        return fields::ParseStruct(v, c, StructFields<S>(), "");
    }
    static void Assign(S& target, const std::any& stored, InstanceContext& ctx) {
        fields::AssignStruct(&target, stored, ctx, StructFields<S>());
    }
    static void Collect(const nlohmann::json& v, AssetList& out) {
        fields::CollectStruct(v, out, StructFields<S>());
    }
};

}  // namespace tt
