/*
 * Fills the "{0}" placeholders of a description.
 */
#include "gamecore/remoteconfig/formatting/ConfigDescriptionFormat.h"

namespace tt {

std::string DescriptionFormat::Format(const std::string& baseText,
                                      const std::optional<std::string>& other) const {
    if (!other) return {};
    std::string text = baseText;
    // Resumes after the inserted text, so a "{0}" inside it is not replaced again, which would
    // never end.
    for (std::size_t at = text.find("{0}"); at != std::string::npos;
         at = text.find("{0}", at + other->size())) {
        text.replace(at, 3, *other);
    }
    return text;
}

}  // namespace tt
