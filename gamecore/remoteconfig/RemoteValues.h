#pragma once
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "sdk/remoteconfig/ConfigValue.h"

namespace tt {

class BaseGroupDescription;

// The service's active values, looked up by key without regard to case. When two keys differ
// only in case, the later one in key order wins.
class RemoteValues {
public:
    RemoteValues() = default;
    explicit RemoteValues(const std::map<std::string, ConfigValue>& all);

    // `key` in lower case.
    const ConfigValue* Find(const std::string& key) const;
    std::size_t Size() const { return byKey_.size(); }

private:
    std::unordered_map<std::string, ConfigValue> byKey_;
};

std::string ToLower(std::string_view text);

// The service key of a field: lower-case name, the group's field suffix, the list index and the
// group's array suffix when `indexArray` >= 0: "rewardwaittime_ad", "offerduration_2_off".
std::string RemoteKey(std::string_view fieldName, const BaseGroupDescription& group, int indexArray);
// The same key as written in the template (the name as declared): "rewardWaitTime_ad".
std::string TemplateKey(std::string_view fieldName, const BaseGroupDescription& group, int indexArray);

}  // namespace tt
