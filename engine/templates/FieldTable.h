#pragma once
// The serialisable fields of one class, registered once in the class's static Describe:
//
//   void SpriteRenderer::Describe(FieldTable<SpriteRenderer>& t) {
//       t.Field("sprite", &SpriteRenderer::SetSprite);   // a setter
//       t.Field("flipX", &SpriteRenderer::flipX_);       // or a data member
//   }
//
// The table gives template loading, validation with errors that name the field, and the list of
// assets a template needs, for free. Include it only from .cpp files (it brings field codecs).
#include <any>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/templates/FieldCodec.h"

namespace tt {

struct FieldInfo {
    std::string name;
    std::function<std::any(const nlohmann::json&, FieldContext&)> parse;
    // `owner` is a Component*, a Transform* or a struct pointer, as the table's class needs.
    std::function<void(void* owner, const std::any& stored, InstanceContext&)> assign;
    std::function<void(const nlohmann::json&, AssetList&)> collect;
};

template <typename T>
class FieldTable {
public:
    template <typename V>
    FieldTable& Field(std::string name, V T::*member) {
        Add<V>(std::move(name), [member](T& owner, V&& value) { owner.*member = std::move(value); });
        return *this;
    }
    template <typename V>
    FieldTable& Field(std::string name, void (T::*setter)(V)) {
        using Value = std::remove_cvref_t<V>;
        Add<Value>(std::move(name), [setter](T& owner, Value&& value) { (owner.*setter)(std::move(value)); });
        return *this;
    }
    // An enumeration written as one of the given names.
    template <typename E>
    FieldTable& Enum(std::string name, E T::*member, std::vector<std::pair<std::string, E>> names) {
        FieldInfo info;
        info.name = std::move(name);
        info.parse = [names](const nlohmann::json& v, FieldContext& c) -> std::any {
            std::any text = FieldCodec<std::string>::Parse(v, c);
            if (!text.has_value()) return {};
            const auto& s = std::any_cast<const std::string&>(text);
            std::string allowed;
            for (const auto& [n, e] : names) {
                if (n == s) return e;
                allowed += (allowed.empty() ? "" : ", ") + n;
            }
            c.Error("\"" + s + "\" is not one of " + allowed);
            return {};
        };
        info.assign = [member](void* owner, const std::any& stored, InstanceContext&) {
            if (T* t = Cast(owner)) t->*member = std::any_cast<const E&>(stored);
        };
        info.collect = [](const nlohmann::json&, AssetList&) {};
        fields_.push_back(std::move(info));
        return *this;
    }

    std::vector<FieldInfo>& Fields() { return fields_; }

    static T* Cast(void* owner) {
        if constexpr (std::is_base_of_v<Component, T>)
            return dynamic_cast<T*>(static_cast<Component*>(owner));
        else if constexpr (std::is_base_of_v<Transform, T>)
            return dynamic_cast<T*>(static_cast<Transform*>(owner));
        else
            return static_cast<T*>(owner);
    }

private:
    template <typename Value, typename Set>
    void Add(std::string name, Set set) {
        FieldInfo info;
        info.name = std::move(name);
        info.parse = [](const nlohmann::json& v, FieldContext& c) { return FieldCodec<Value>::Parse(v, c); };
        info.assign = [set](void* owner, const std::any& stored, InstanceContext& ctx) {
            T* t = Cast(owner);
            if (!t) return;
            Value value{};
            FieldCodec<Value>::Assign(value, stored, ctx);
            set(*t, std::move(value));
        };
        info.collect = [](const nlohmann::json& v, AssetList& out) { FieldCodec<Value>::Collect(v, out); };
        fields_.push_back(std::move(info));
    }

    std::vector<FieldInfo> fields_;
};

template <typename S>
const std::vector<FieldInfo>& StructFields() {
    static const std::vector<FieldInfo> fields = [] {
        FieldTable<S> table;
        S::Describe(table);
        return std::move(table.Fields());
    }();
    return fields;
}

}  // namespace tt
