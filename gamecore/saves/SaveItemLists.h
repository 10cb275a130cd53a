/*
 * Turns vectors into JSON arrays and back for list records. When writing, Element picks the JSON
 * form of a value from its type at compile time, and Append decides whether an element is added at
 * all; they call each other, so vectors can be nested. When reading, GetList converts the restored
 * elements and at once stores the result as the list to write.
 */
#pragma once
// List values of save records. Include only from .cpp files: it brings in the JSON library.
#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

#include "gamecore/model/impl/IArrayItem.h"
#include "gamecore/saves/InvariantText.h"
#include "gamecore/saves/SaveItem.h"

namespace tt::save_list {

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

template <typename T>
struct IsOptional : std::false_type {};
template <typename T>
struct IsOptional<std::optional<T>> : std::true_type {};

// Smart pointers are recognised by their element_type. std::optional has no such member, which is
// why it has its own test.
template <typename T>
constexpr bool IsPointerLike = std::is_pointer_v<T> || requires(const T& p) {
    typename T::element_type;
    {static_cast<bool>(p)};
    {*p};
};

// A float keeps its shortest text (0.1f is written 0.1, not 0.10000000149011612).
inline SaveJson FloatElement(float value) {
    // Going through the text gives the double nearest to 0.1 rather than the widened float.
    return SaveJson(*invariant::ParseDouble(invariant::FormatFloat(value)));
}

template <typename T>
void Append(SaveJson& array, const T& element);

template <typename T>
SaveJson Element(const T& value) {
    if constexpr (IsVector<T>::value) {
        SaveJson array = SaveJson::array();
        for (const auto& element : value) Append(array, element);
        return array;
    } else if constexpr (std::is_base_of_v<IArrayItem, T>) {
        return value.GetArrayValue();
    } else if constexpr (std::is_same_v<T, float>) {
        return FloatElement(value);
    } else {
        return SaveJson(value);
    }
}

template <typename T>
void Append(SaveJson& array, const T& element) {
    if constexpr (IsOptional<T>::value) {
        // The content goes back through Append, so an optional that holds a null pointer adds
        // nothing either.
        if (element) Append(array, *element);
    } else if constexpr (IsPointerLike<T>) {
        // Skipped elements leave no gap: a list of 1, null, 3 is written as [1,3], so positions
        // may shift.
        if (element) array.push_back(Element(*element));
    } else {
        array.push_back(Element(element));
    }
}

}  // namespace tt::save_list

namespace tt {

template <typename T>
void SaveItem::SetValue(const std::vector<T>& list) {
    SetListJson(save_list::Element(list));
}

template <typename T, typename Convert>
std::vector<T> SaveItem::GetList(Convert convert) {
    std::vector<T> result;
    if (!isArray_ || !arrRestored_) return result;
    for (const SaveJson& element : *arrRestored_) result.push_back(convert(element));
    // Without this, a list that was only read would be missing from the next save, since
    // WriteValue looks at arrValue_ alone. It also replaces a list set earlier, so read the old
    // list before setting a new one. What is stored is the converted form: anything `convert`
    // drops is not written back.
    SetListJson(save_list::Element(result));
    return result;
}

template <typename T>
std::vector<T> SaveItem::GetListObject() {
    return GetList<T>([](const SaveJson& element) { return element.template get<T>(); });
}

}  // namespace tt
