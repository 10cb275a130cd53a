/*
 * Supplies the non-template helpers behind the record reader. Text from ReadTextFile goes through
 * ParseText, and the reader then builds field paths with Join and reports mismatches through Fail,
 * so these failures arrive as a DataError that names the source.
 */
#include "gamecore/data/JsonFields.h"

#include <fstream>
#include <sstream>

#include "engine/core/JsonLimits.h"

namespace tt::json_fields {

std::string KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            // Includes the value so that "expected an integer, found a number 3.5" explains
            // itself.
            return "a number " + value.dump();
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unsupported value";
    }
}

void Fail(const std::string& source, const std::string& path, const std::string& problem) {
    // An empty path is the document's root, which has no field to name.
    if (path.empty()) throw DataError(source + ": " + problem);
    throw DataError(source + ": field \"" + path + "\": " + problem);
}

std::string Join(const std::string& path, const std::string& name) {
    // "packs[2]" and "idItem" give "packs[2].idItem".
    return path.empty() ? name : path + "." + name;
}

Json ParseText(const std::string& text, const std::string& source) {
    // Checked on the raw text first, so text reported here never reaches the parser; an empty
    // result means no problem.
    if (const std::string deep = json_limits::DepthProblem(text); !deep.empty())
        throw DataError(source + ": not valid JSON (" + deep + ")");
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& e) {
        throw DataError(source + ": not valid JSON (" + e.what() + ")");
    }
}

std::string ReadTextFile(const std::filesystem::path& path) {
    // Binary mode keeps the bytes as stored, without line-ending translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path.string() + ": cannot be read");
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace tt::json_fields
