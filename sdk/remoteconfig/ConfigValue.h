#pragma once
// One active value of the remote configuration, readable as text, whole number, number or boolean.
#include <cstdint>
#include <optional>
#include <string>

namespace tt {

class ConfigValue {
public:
    ConfigValue() = default;
    explicit ConfigValue(std::string text) : text_(std::move(text)) {}

    const std::string& StringValue() const { return text_; }
    // None when the text is not a whole number in range ("12", "-3"; not "1.5", "12x", "").
    std::optional<std::int64_t> LongValue() const;
    // None when the text is not a finite number.
    std::optional<double> DoubleValue() const;
    // "1", "true", "t", "yes", "y", "on" / "0", "false", "f", "no", "n", "off", "" (any case); else none.
    std::optional<bool> BooleanValue() const;

    friend bool operator==(const ConfigValue& a, const ConfigValue& b) { return a.text_ == b.text_; }

private:
    std::string text_;
};

}  // namespace tt
