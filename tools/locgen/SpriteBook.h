#pragma once
// The baked atlases as the generator and the check see them: each sprite's size and tap outline,
// addressed as the game addresses them, "atlases/kitchen.json#red-apple".
#include <filesystem>
#include <map>
#include <string>

#include "tools/locgen/Geometry.h"

namespace tt::locgen {

struct SpriteInfo {
    int width = 0, height = 0;  // pixels
    float pivotX = 0.5f, pivotY = 0.5f;
    float pixelsPerUnit = 100;
    Polygon outline;  // local units around the pivot, y up; empty when the atlas has none

    float WorldWidth() const { return static_cast<float>(width) / pixelsPerUnit; }
    float WorldHeight() const { return static_cast<float>(height) / pixelsPerUnit; }
    // The sprite's rectangle in local units (four corners).
    Polygon Rectangle() const;
};

class SpriteBook {
public:
    // Sprites are looked up under `root` (the generated assets folder); atlases load on first use.
    explicit SpriteBook(std::filesystem::path root);

    // Throws std::runtime_error naming the address when the atlas or the sprite does not exist.
    const SpriteInfo& Get(const std::string& address);
    bool Has(const std::string& address);
    // A plain image ("level_icons/level_001.png"), a sprite of its own.
    bool HasImage(const std::string& path) const;

    static std::string Address(const std::string& atlasPath, const std::string& sprite) {
        return atlasPath + "#" + sprite;
    }

private:
    const std::map<std::string, SpriteInfo>* Atlas(const std::string& atlasPath);

    std::filesystem::path root_;
    std::map<std::string, std::map<std::string, SpriteInfo>> atlases_;
};

}  // namespace tt::locgen
