/*
 * Joins and splits the text form: "5_-12_77" gives key 5, number "-12" and check 77. Whether the
 * check fits the number is left to the callers.
 */
#include "gamecore/protect/ProtectText.h"

#include <vector>

#include "gamecore/saves/InvariantText.h"

namespace tt::protect {

std::string JoinTextForm(std::int32_t key, const std::string& number, std::int32_t check) {
    return std::to_string(key) + "_" + number + "_" + std::to_string(check);
}

std::optional<TextForm> SplitTextForm(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = text.find('_', start);
        fields.push_back(
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) break;
        start = end + 1;
    }
    if (fields.size() < 3) return std::nullopt;
    // 0 can stand for an unreadable field because NewKey and Check never return it.
    const std::int32_t key = invariant::ParseInt32(fields[0]).value_or(0);
    const std::int32_t check = invariant::ParseInt32(fields[2]).value_or(0);
    if (key == 0 || check == 0) return std::nullopt;
    // The number is a view into the caller's text and must not outlive it.
    return TextForm{key, fields[1], check};
}

}  // namespace tt::protect
