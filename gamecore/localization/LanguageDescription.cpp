/*
 * Edits a language's list of texts while keeping the positions that tie them to the table's keys.
 */
#include "gamecore/localization/LanguageDescription.h"

#include "engine/core/Log.h"

namespace tt {

void LanguageDescription::SyncWithCountKeys(std::size_t countKeys) {
    // A longer list is left as it is, so no text is lost.
    if (items.size() < countKeys) items.resize(countKeys);
}

void LanguageDescription::ChangeItem(const std::string& item, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= items.size()) {
        log::Error("Index out of range {} - \"{}\"", index, item);
        return;
    }
    items[static_cast<std::size_t>(index)] = item;
}

}  // namespace tt
