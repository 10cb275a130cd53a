#pragma once
// A parsed JSON document as an asset.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

namespace tt {

class JsonAsset {
public:
    explicit JsonAsset(std::shared_ptr<const nlohmann::json> json) : json_(std::move(json)) {}
    const nlohmann::json& Json() const { return *json_; }

private:
    std::shared_ptr<const nlohmann::json> json_;
};

// Parses JSON text; throws std::runtime_error "source: line L, column C: reason".
std::shared_ptr<const nlohmann::json> ParseJsonText(const std::string& text, const std::string& source);

}  // namespace tt
