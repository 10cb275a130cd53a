#pragma once
// Builders of twin field tables (see gamecore/data/remote/RemoteFields.h):
//     Copied("id", &AdsJsonData::id, &IAdsEntityData::Id)             always from the fallback
//     Config("reward", &AdsJsonData::reward, &IAdsEntityData::Reward) remote value, else fallback
// A kind's twin defines its table from the kind's field list (gamecore/data/RecordFields.h):
//     TT_DEFINE_REMOTE_FIELDS(AdsJsonData, TT_ADS_FIELDS)
// Pulls in nlohmann/json: include it from .cpp files only.
#include <fmt/format.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "gamecore/data/DataError.h"
#include "gamecore/data/JsonFields.h"
#include "gamecore/data/RecordFields.h"
#include "gamecore/data/remote/RemoteFields.h"

namespace tt::config_fields {

// Converts a service value to a field of type V; none (with `error`) when it does not fit. A whole
// number out of the field's range does not fit either (the service's readers would truncate it to
// a number nobody wrote).
template <typename V>
std::optional<V> ReadObject(const ConfigValue& value, const std::string& key, std::string& error) {
    const std::string& text = value.StringValue();
    if constexpr (std::is_same_v<V, std::string>) {
        return text;
    } else if constexpr (std::is_same_v<V, bool>) {
        if (auto b = value.BooleanValue()) return *b;
        error = fmt::format("value \"{}\" of \"{}\" is not a boolean", text, key);
        return std::nullopt;
    } else if constexpr (std::is_integral_v<V> || std::is_enum_v<V>) {
        using Raw = typename std::conditional_t<std::is_enum_v<V>, std::underlying_type<V>,
                                                std::type_identity<V>>::type;
        auto n = value.LongValue();
        if (!n) {
            error = fmt::format("value \"{}\" of \"{}\" is not a whole number", text, key);
            return std::nullopt;
        }
        if (*n < static_cast<std::int64_t>(std::numeric_limits<Raw>::min()) ||
            *n > static_cast<std::int64_t>(std::numeric_limits<Raw>::max())) {
            error = fmt::format("value \"{}\" of \"{}\" is out of range", text, key);
            return std::nullopt;
        }
        return static_cast<V>(static_cast<Raw>(*n));
    } else if constexpr (std::is_floating_point_v<V>) {
        auto d = value.DoubleValue();
        if (!d) {
            error = fmt::format("value \"{}\" of \"{}\" is not a number", text, key);
            return std::nullopt;
        }
        return static_cast<V>(*d);
    } else {
        // Lists and records travel as JSON text; members it lacks take their empty defaults.
        try {
            return json_fields::ParseRecord<V>(text, "remote value \"" + key + "\"", false);
        } catch (const DataError& e) {
            error = e.what();
            return std::nullopt;
        }
    }
}

template <typename V>
TemplateValue TemplateOf(const V& value) {
    if constexpr (std::is_same_v<V, std::string>) {
        return {ParamValueType::STRING, value};
    } else if constexpr (std::is_same_v<V, bool>) {
        // As the console shows a flag's text.
        return {ParamValueType::BOOLEAN, value ? "True" : "False"};
    } else if constexpr (std::is_enum_v<V>) {
        return {ParamValueType::NUMBER, std::to_string(static_cast<std::underlying_type_t<V>>(value))};
    } else if constexpr (std::is_arithmetic_v<V>) {
        return {ParamValueType::NUMBER, fmt::format("{}", value)};
    } else {
        return {ParamValueType::JSON, json_fields::Write(value).dump()};
    }
}

template <typename T, typename V, typename Owner, typename Getter>
RemoteField<T> MakeField(const char* name, bool isConfig, V Owner::*member, Getter getter) {
    using Source = typename T::Source;
    RemoteField<T> field;
    field.name = name;
    field.isConfig = isConfig;
    field.copy = [member, getter](const Source& source, T& dest) {
        dest.*member = static_cast<V>(std::invoke(getter, source));
    };
    field.read = [member](const ConfigValue& value, const std::string& key, T& dest, std::string& error) {
        std::optional<V> converted = ReadObject<V>(value, key, error);
        // A number or flag the service cannot read as such fails the whole build, so an operator's
        // bad value switches the remote set off as a whole; a bad JSON text costs only its field.
        if (!converted && (std::is_arithmetic_v<V> || std::is_enum_v<V>))
            throw DataError("remote configuration: " + error);
        if (!converted) return false;
        dest.*member = std::move(*converted);
        return true;
    };
    field.templateValue = [member](const T& twin) { return TemplateOf<V>(twin.*member); };
    return field;
}

// A field always copied from the fallback record.
template <typename T, typename V, typename Owner, typename Getter>
RemoteField<T> Copied(const char* name, V Owner::*member, Getter getter) {
    return MakeField<T>(name, false, member, getter);
}

// A field the remote configuration may set.
template <typename T, typename V, typename Owner, typename Getter>
RemoteField<T> Config(const char* name, V Owner::*member, Getter getter) {
    return MakeField<T>(name, true, member, getter);
}

}  // namespace tt::config_fields

// Defines Twin::Fields() from the kind's field list; used inside namespace tt.
#define TT_DEFINE_REMOTE_FIELDS(Twin, LIST)                                         \
    const RemoteFields<Twin>& Twin::Fields() {                                      \
        using T = Twin;                                                             \
        using I = Twin::Source;                                                     \
        static const RemoteFields<T> fields{LIST(TT_REMOTE_FIELD, TT_REMOTE_KEPT)}; \
        return fields;                                                              \
    }
