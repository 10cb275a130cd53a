#pragma once
// Limits for JSON that comes from outside (files, servers). The parser and every later walk over a
// value (copy, dump, comparison) recurse once per level of nesting, so text nested too deep is
// refused before parsing; error texts show a value cut short, never the whole of it.
#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace tt::json_limits {

// Deeper than any file or answer of this game nests.
constexpr int MaxDepth = 128;
constexpr std::size_t ShownChars = 40;

// Empty when the text nests no deeper than maxDepth; else what is wrong and where, e.g.
// "nested deeper than 128 levels (at byte 130)". Brackets inside strings do not count.
std::string DepthProblem(std::string_view text, int maxDepth = MaxDepth);

// The parsed value, or a discarded value (is_discarded()) when the text is not JSON or nests too deep.
nlohmann::json ParseOrDiscard(std::string_view text);

// The value's compact JSON text, cut to about maxChars with "..." when longer; built piece by piece,
// so a large value is not written out whole first.
std::string Shorten(const nlohmann::json& value, std::size_t maxChars = ShownChars);
std::string ShortenText(std::string_view text, std::size_t maxChars = ShownChars);

}  // namespace tt::json_limits
