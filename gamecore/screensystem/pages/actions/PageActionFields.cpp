/*
 * Builds the ease name table by counting through the enum, so the values from Linear to
 * InOutBounce must stay contiguous and in that order.
 */
#include "gamecore/screensystem/pages/actions/PageActionFields.h"

namespace tt::page_actions {

std::vector<std::pair<std::string, Ease>> EaseNames() {
    std::vector<std::pair<std::string, Ease>> names;
    for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i) {
        const Ease ease = static_cast<Ease>(i);
        names.emplace_back(std::string(EaseName(ease)), ease);
    }
    return names;
}

}  // namespace tt::page_actions
