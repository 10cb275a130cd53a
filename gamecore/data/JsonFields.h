#pragma once
// Reading and writing designer records as JSON through their field lists.
//
// A record type lists its fields once, as a free function found by argument lookup:
//     template <typename V> void VisitFields(V& v, PackReal& r) { v("idItem", r.idItem); ... }
// That one list drives loading the packaged files, reading JSON values from the remote
// configuration and writing records back (the configuration template, the emulator's samples).
//
// This header pulls in nlohmann/json: include it from .cpp files only.
#include <nlohmann/json.hpp>

#include <cmath>
#include <concepts>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <set>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "gamecore/data/DataError.h"

namespace tt {

using Json = nlohmann::ordered_json;

namespace json_fields {

// Accepts any field so that a record type can be recognised by its field list.
struct FieldProbe {
    template <typename T>
    void operator()(const char*, T&) {}
};

template <typename T>
concept Record = requires(FieldProbe& probe, T& record) {
    VisitFields(probe, record);
};

template <typename T>
struct IsVector : std::false_type {};
template <typename T, typename A>
struct IsVector<std::vector<T, A>> : std::true_type {};

// Short name of a JSON value's kind for error messages.
std::string KindOf(const Json& value);
// Throws DataError("<source>: field "<path>": <problem>").
[[noreturn]] void Fail(const std::string& source, const std::string& path, const std::string& problem);
std::string Join(const std::string& path, const std::string& name);

// Reads JSON into records. `source` names the file (or the remote key) in every error.
// Strict readers (packaged files) also refuse members the record does not have, so that a
// misspelt field name is reported instead of silently keeping its default. Members that are
// absent keep the record's default either way.
class Reader {
public:
    Reader(std::string source, bool strict) : source_(std::move(source)), strict_(strict) {}

    template <typename T>
    void Read(const Json& value, T& out, const std::string& path) const {
        if constexpr (std::is_same_v<T, bool>) {
            if (!value.is_boolean()) Expected("a boolean", value, path);
            out = value.get<bool>();
        } else if constexpr (std::is_enum_v<T>) {
            std::underlying_type_t<T> raw{};
            Read(value, raw, path);
            out = static_cast<T>(raw);
        } else if constexpr (std::is_integral_v<T>) {
            ReadInteger(value, out, path);
        } else if constexpr (std::is_floating_point_v<T>) {
            if (!value.is_number()) Expected("a number", value, path);
            out = static_cast<T>(value.get<double>());
        } else if constexpr (std::is_same_v<T, std::string>) {
            if (!value.is_string()) Expected("a string", value, path);
            out = value.get<std::string>();
        } else if constexpr (IsVector<T>::value) {
            if (!value.is_array()) Expected("an array", value, path);
            T items;
            items.resize(value.size());
            for (std::size_t i = 0; i < value.size(); ++i) {
                Read(value[i], items[i], path + "[" + std::to_string(i) + "]");
            }
            out = std::move(items);
        } else if constexpr (Record<T>) {
            ReadRecord(value, out, path);
        } else {
            static_assert(sizeof(T) == 0, "no JSON form for this field type");
        }
    }

private:
    template <typename T>
    void ReadRecord(const Json& value, T& out, const std::string& path) const {
        if (!value.is_object()) Expected("an object", value, path);
        std::set<std::string> known;
        auto visit = [&](const char* name, auto& field) {
            known.insert(name);
            auto it = value.find(name);
            if (it != value.end()) Read(*it, field, Join(path, name));
        };
        VisitFields(visit, out);
        if (!strict_) return;
        for (auto it = value.begin(); it != value.end(); ++it) {
            if (!known.contains(it.key())) Fail(source_, Join(path, it.key()), "unknown field");
        }
    }

    template <typename T>
    void ReadInteger(const Json& value, T& out, const std::string& path) const {
        if (!value.is_number_integer()) {
            // 3.0 is accepted as 3; 3.5 is not an integer.
            if (value.is_number_float()) {
                const double d = value.get<double>();
                if (std::trunc(d) == d && d >= static_cast<double>(std::numeric_limits<T>::min()) &&
                    d <= static_cast<double>(std::numeric_limits<T>::max())) {
                    out = static_cast<T>(d);
                    return;
                }
            }
            Expected("an integer", value, path);
        }
        if (value.is_number_unsigned()) {
            const auto u = value.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<T>::max())) OutOfRange(value, path);
            out = static_cast<T>(u);
            return;
        }
        const auto i = value.get<std::int64_t>();
        if (i < static_cast<std::int64_t>(std::numeric_limits<T>::min()) ||
            (i > 0 &&
             static_cast<std::uint64_t>(i) > static_cast<std::uint64_t>(std::numeric_limits<T>::max()))) {
            OutOfRange(value, path);
        }
        out = static_cast<T>(i);
    }

    [[noreturn]] void Expected(const char* what, const Json& value, const std::string& path) const {
        Fail(source_, path, std::string("expected ") + what + ", found " + KindOf(value));
    }
    [[noreturn]] void OutOfRange(const Json& value, const std::string& path) const {
        Fail(source_, path, "number " + value.dump() + " out of range");
    }

    std::string source_;
    bool strict_;
};

template <typename T>
Json Write(const T& value) {
    if constexpr (std::is_enum_v<T>) {
        return Json(static_cast<std::underlying_type_t<T>>(value));
    } else if constexpr (std::is_arithmetic_v<T> || std::is_same_v<T, std::string>) {
        return Json(value);
    } else if constexpr (IsVector<T>::value) {
        Json array = Json::array();
        for (const auto& item : value) array.push_back(Write(item));
        return array;
    } else if constexpr (Record<T>) {
        Json object = Json::object();
        // The visitor only reads; the field lists take non-const records so one list serves both ways.
        auto visit = [&](const char* name, const auto& field) { object[name] = Write(field); };
        VisitFields(visit, const_cast<T&>(value));
        return object;
    } else {
        static_assert(sizeof(T) == 0, "no JSON form for this field type");
    }
}

Json ParseText(const std::string& text, const std::string& source);

// Parses the text and reads it into a record; DataError names `source` and the field.
template <typename T>
T ParseRecord(const std::string& text, const std::string& source, bool strict) {
    const Json document = ParseText(text, source);
    T record{};
    Reader(source, strict).Read(document, record, "");
    return record;
}

// Parses JSON text; DataError names `source` and where the text stops making sense.
Json ParseText(const std::string& text, const std::string& source);
// Reads a whole file; DataError when it cannot be read.
std::string ReadTextFile(const std::filesystem::path& path);

// Loads a packaged record file strictly (unknown members are errors).
template <typename T>
T LoadRecordFile(const std::filesystem::path& path) {
    return ParseRecord<T>(ReadTextFile(path), path.string(), true);
}

}  // namespace json_fields
}  // namespace tt
