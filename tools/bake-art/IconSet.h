#pragma once
// The illustration package: icons by name as SVG, rendered with librsvg.
#include <filesystem>
#include <map>
#include <string>

#include "tools/bake-art/Image.h"

namespace tt::art {

class IconSet {
public:
    // Reads the package's icons.json; throws std::runtime_error naming the file when it cannot.
    explicit IconSet(const std::filesystem::path& iconsJson);

    bool Has(const std::string& name) const;
    // A complete SVG document for the icon (aliases resolved, flips applied).
    // Throws std::runtime_error naming the icon when the package has no such illustration.
    std::string Svg(const std::string& name) const;
    // Renders the icon into a size x size picture (the icon's box scaled to fit).
    Image Render(const std::string& name, int size) const;

    const std::filesystem::path& Source() const { return source_; }

private:
    struct Icon {
        std::string body;
        double left = 0, top = 0, width = 0, height = 0;
        bool hFlip = false, vFlip = false;
    };
    const Icon* Find(const std::string& name) const;

    std::filesystem::path source_;
    std::map<std::string, Icon> icons_;
};

}  // namespace tt::art
