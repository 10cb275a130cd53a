#pragma once
// Formatters of the template's descriptions.
#include <optional>
#include <string>

namespace tt {

enum class FormatDescriptionType { none = 0, LocaleString = 1, DefaultNameString = 2 };

class ConfigDescriptionFormat {
public:
    virtual ~ConfigDescriptionFormat() = default;
    virtual std::string Format(const std::string& baseText,
                               const std::optional<std::string>& other) const = 0;
    virtual bool ContainsTypeFormat(FormatDescriptionType type) const = 0;
};

// Descriptions of texts: left empty in the template.
class LocaleDescriptionFormat final : public ConfigDescriptionFormat {
public:
    std::string Format(const std::string&, const std::optional<std::string>&) const override { return {}; }
    bool ContainsTypeFormat(FormatDescriptionType type) const override {
        return type == FormatDescriptionType::LocaleString;
    }
};

// The base text with "{0}" replaced by the item's own text; empty without one.
class DescriptionFormat final : public ConfigDescriptionFormat {
public:
    std::string Format(const std::string& baseText, const std::optional<std::string>& other) const override;
    bool ContainsTypeFormat(FormatDescriptionType type) const override {
        return type == FormatDescriptionType::DefaultNameString;
    }
};

}  // namespace tt
