#pragma once
#include <optional>
#include <string>

namespace tt {

// One group of the remote configuration: its name and the suffixes its keys carry.
// A key is the field name, "_" and the field suffix ("reward_ad"); list items add their index and
// the array suffix ("offerDuration_2_off").
class BaseGroupDescription {
public:
    BaseGroupDescription(std::string name, std::optional<std::string> prefixField,
                         std::optional<std::string> prefixArray, std::string description = {})
        : name_(std::move(name)),
          prefixField_(std::move(prefixField)),
          prefixArray_(std::move(prefixArray)),
          description_(std::move(description)) {}

    const std::string& Name() const { return name_; }
    const std::optional<std::string>& PrefixField() const { return prefixField_; }
    const std::optional<std::string>& PrefixArray() const { return prefixArray_; }
    // Publish a list as one parameter; no group of this game does.
    bool IsGroupArray() const { return false; }
    const std::string& GroupDescription() const { return description_; }

    std::string CreateNameGroup(int index) const { return name_ + "_" + std::to_string(index); }
    std::string CreatePrefixArray(int index) const {
        return std::to_string(index) + "_" + prefixArray_.value_or("");
    }

private:
    std::string name_;
    std::optional<std::string> prefixField_;
    std::optional<std::string> prefixArray_;
    std::string description_;
};

}  // namespace tt
