#pragma once
// A plain text file as an asset.
#include <string>

namespace tt {

class TextAsset {
public:
    explicit TextAsset(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

}  // namespace tt
