/*
 * Walks a parsed JSON document while carrying the path to the current value, so that a complaint
 * can say where it arose. ReadFile gives the whole document, the caller wraps it in a JsonField
 * with an empty path, and Member and Items return children whose path is one step longer. The
 * typed readers test the JSON type before converting, and a mismatch goes through Fail, which
 * throws DataFileError.
 */
#pragma once
// Reading designer data files with errors that name the file and the field, for example
// "world1.json: levels[3].time: expected an integer". Include it only from .cpp files.
#include <nlohmann/json.hpp>

#include <filesystem>
#include <fstream>
#include <limits>
#include <string>
#include <vector>

#include "gamecore/util/DataFileError.h"

namespace tt {

// A JSON value together with where it came from, so that every error names file and field.
class JsonField {
public:
    using json = nlohmann::json;

    static json ReadFile(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        if (!in) throw DataFileError(file.string() + ": cannot be opened");
        try {
            return json::parse(in);
        } catch (const json::parse_error& e) {
            throw DataFileError(file.string() + ": not valid JSON: " + e.what());
        }
    }

    JsonField(const json& value, std::string file, std::string path)
        : value_(value), file_(std::move(file)), path_(std::move(path)) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw DataFileError(file_ + ": " + (path_.empty() ? std::string("(root)") : path_) + ": " + problem);
    }

    JsonField Member(const char* name) const {
        if (!value_.is_object()) Fail("expected an object");
        const auto it = value_.find(name);
        // The temporary carries the child's path, so the message names the absent field and not
        // the object that lacks it.
        if (it == value_.end()) JsonField(value_, file_, Join(name)).Fail("missing");
        return JsonField(*it, file_, Join(name));
    }
    bool Has(const char* name) const { return value_.is_object() && value_.contains(name); }

    std::vector<JsonField> Items() const {
        if (!value_.is_array()) Fail("expected an array");
        std::vector<JsonField> items;
        for (std::size_t i = 0; i < value_.size(); ++i) {
            items.emplace_back(value_[i], file_, path_ + "[" + std::to_string(i) + "]");
        }
        return items;
    }

    int Int() const {
        if (!value_.is_number_integer()) Fail("expected an integer");
        // Read as 64 bits so that the range test sees the number before it is narrowed: 3000000000
        // fails here instead of wrapping to a negative int.
        const auto v = value_.get<long long>();
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) Fail("out of range");
        return static_cast<int>(v);
    }
    float Float() const {
        if (!value_.is_number()) Fail("expected a number");
        return value_.get<float>();
    }
    bool Bool() const {
        if (!value_.is_boolean()) Fail("expected true or false");
        return value_.get<bool>();
    }
    std::string String() const {
        if (!value_.is_string()) Fail("expected a text");
        return value_.get<std::string>();
    }

    // The fallback covers only an absent member; one that is present with the wrong type, null
    // included, still throws.
    int Int(const char* name, int fallback) const { return Has(name) ? Member(name).Int() : fallback; }
    bool Bool(const char* name, bool fallback) const { return Has(name) ? Member(name).Bool() : fallback; }
    std::string String(const char* name) const { return Has(name) ? Member(name).String() : std::string(); }

private:
    std::string Join(const char* name) const { return path_.empty() ? name : path_ + "." + name; }

    // Refers into the caller's document, so that document must outlive this object and the
    // children made from it.
    const json& value_;
    std::string file_;
    std::string path_;
};

}  // namespace tt
