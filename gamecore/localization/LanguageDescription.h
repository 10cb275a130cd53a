#pragma once
#include <string>
#include <vector>

namespace tt {

// The texts of one language, one per key of the table, in key order.
struct LanguageDescription {
    std::string langKey;  // the code as written in the table
    std::vector<std::string> items;

    const std::string& LangKey() const { return langKey; }
    const std::string& GetValueByKeyIndex(std::size_t indexKey) const { return items.at(indexKey); }
    // Appends empty texts until there are `countKeys`.
    void SyncWithCountKeys(std::size_t countKeys);
    // Replaces one text; an index outside the list is logged and ignored.
    void ChangeItem(const std::string& item, int index);
};

}  // namespace tt
