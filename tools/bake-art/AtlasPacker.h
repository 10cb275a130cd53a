#pragma once
// Packs named pictures into one texture (stb_rect_pack) and writes the atlas description beside it.
#include <filesystem>
#include <string>
#include <vector>

#include "tools/bake-art/Image.h"
#include "tools/bake-art/Outline.h"

namespace tt::art {

struct SpriteImage {
    std::string name;
    Image image;
    std::vector<OutlinePoint> outline;  // sprite pixels; empty when the atlas has no outlines
    float pivotX = 0.5f, pivotY = 0.5f;
};

struct PackedSprite {
    int x = 0, y = 0;  // top-left corner in the texture
};

struct PackedAtlas {
    int width = 0, height = 0;
    std::vector<PackedSprite> places;  // one per input sprite, same order
};

// Finds the smallest power-of-two texture (up to maxSize square) that holds every sprite with
// `padding` clear pixels around it. Throws std::runtime_error naming the atlas when they do not fit.
PackedAtlas Pack(const std::string& atlasName, const std::vector<SpriteImage>& sprites, int padding,
                 int maxSize);

// Composes the texture and writes <dir>/<name>.png and <dir>/<name>.json.
void WriteAtlas(const std::filesystem::path& dir, const std::string& name,
                const std::vector<SpriteImage>& sprites, const PackedAtlas& packed, int pixelsPerUnit);

}  // namespace tt::art
