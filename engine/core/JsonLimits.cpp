/*
 * Guards against JSON that is too deep or too long to show. DepthProblem scans the raw text
 * without recursion, and ParseOrDiscard runs it before the recursive parser sees the text. Shorten
 * writes a value through Append, which stops soon after the limit is passed, and then cuts the
 * result.
 */
#include "engine/core/JsonLimits.h"

#include <nlohmann/json.hpp>

namespace tt::json_limits {

std::string DepthProblem(std::string_view text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 2, the text "[[[" fails at byte 2, where depth becomes 3.
            if (++depth > maxDepth)
                return "nested deeper than " + std::to_string(maxDepth) + " levels (at byte " +
                       std::to_string(i) + ")";
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return {};
}

nlohmann::json ParseOrDiscard(std::string_view text) {
    if (!DepthProblem(text).empty()) return nlohmann::json(nlohmann::json::value_t::discarded);
    // The false turns exceptions off, so bad text gives a discarded value, the same result as text
    // that nests too deep.
    return nlohmann::json::parse(text, nullptr, false);
}

namespace {

// Appends the value's text until out holds more than limit characters.
void Append(const nlohmann::json& value, std::size_t limit, std::string& out) {
    // Stops only above the limit, not at it, so that Shorten can tell a text that fits exactly
    // from one that was cut.
    if (out.size() > limit) return;
    if (value.is_array() || value.is_object()) {
        const bool isObject = value.is_object();
        out += isObject ? '{' : '[';
        bool first = true;
        for (auto it = value.begin(); it != value.end() && out.size() <= limit; ++it) {
            if (!first) out += ',';
            first = false;
            if (isObject) out += nlohmann::json(ShortenText(it.key(), limit)).dump() + ':';
            Append(it.value(), limit, out);
        }
        if (out.size() <= limit) out += isObject ? '}' : ']';
    } else if (value.is_string()) {
        const auto& text = value.get_ref<const std::string&>();
        // One character more than the limit is kept, so a cut string always ends up over it. The
        // cut may split a UTF-8 character; the replace handler writes a substitute there where
        // dump would otherwise throw.
        out += nlohmann::json(text.substr(0, limit + 1))
                   .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    } else {
        out += value.dump();
    }
}

}  // namespace

std::string Shorten(const nlohmann::json& value, std::size_t maxChars) {
    std::string out;
    Append(value, maxChars, out);
    if (out.size() <= maxChars) return out;
    // With 40, 37 characters and the dots make 40. At 3 or less only "..." remains.
    return out.substr(0, maxChars > 3 ? maxChars - 3 : 0) + "...";
}

std::string ShortenText(std::string_view text, std::size_t maxChars) {
    if (text.size() <= maxChars) return std::string(text);
    return std::string(text.substr(0, maxChars > 3 ? maxChars - 3 : 0)) + "...";
}

}  // namespace tt::json_limits
