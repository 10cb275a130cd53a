#pragma once
// The text form shared by the protected numbers: key "_" number "_" check.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tt::protect {

struct TextForm {
    std::int32_t key;
    std::string_view number;
    std::int32_t check;
};

std::string JoinTextForm(std::int32_t key, const std::string& number, std::int32_t check);
// Nothing unless there are at least three fields and the key and the check read as non-zero
// 32-bit numbers.
std::optional<TextForm> SplitTextForm(std::string_view text);

}  // namespace tt::protect
