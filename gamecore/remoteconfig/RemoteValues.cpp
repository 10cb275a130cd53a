/*
 * Stores the service values under lower-case keys and builds field keys in the same form, so
 * RemoteKey's result can go straight to Find.
 */
#include "gamecore/remoteconfig/RemoteValues.h"

#include <algorithm>
#include <cctype>

#include "gamecore/remoteconfig/groups/BaseGroupDescription.h"

namespace tt {

std::string ToLower(std::string_view text) {
    std::string out(text);
    // The unsigned char matters: std::tolower is undefined for negative values.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

RemoteValues::RemoteValues(const std::map<std::string, ConfigValue>& all) {
    // Capitals sort first, so with "Ads" and "ads" the value of "ads" stays.
    for (const auto& [key, value] : all) byKey_.insert_or_assign(ToLower(key), value);
}

const ConfigValue* RemoteValues::Find(const std::string& key) const {
    // The key is not lowered here: Find("Ads") gives null.
    auto it = byKey_.find(key);
    return it == byKey_.end() ? nullptr : &it->second;
}

std::string TemplateKey(std::string_view fieldName, const BaseGroupDescription& group, int indexArray) {
    std::string key(fieldName);
    if (group.PrefixField()) key.append("_").append(*group.PrefixField());
    if (indexArray >= 0) key.append("_").append(group.CreatePrefixArray(indexArray));
    return key;
}

std::string RemoteKey(std::string_view fieldName, const BaseGroupDescription& group, int indexArray) {
    return ToLower(TemplateKey(fieldName, group, indexArray));
}

}  // namespace tt
