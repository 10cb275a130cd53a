#pragma once
// An RGBA picture with premultiplied colour, 8 bits a channel, rows top to bottom.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "tools/bake-art/Grid.h"

namespace tt::art {

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4, premultiplied

    Image() = default;
    Image(int w, int h) : width(w), height(h), rgba(GridSize(w, h) * 4, 0) {}

    std::uint8_t Alpha(int x, int y) const { return rgba[GridIndex(x, y, width) * 4 + 3]; }
    std::uint8_t* Pixel(int x, int y) { return &rgba[GridIndex(x, y, width) * 4]; }
    const std::uint8_t* Pixel(int x, int y) const { return &rgba[GridIndex(x, y, width) * 4]; }
};

// Copies `from` into `to` with its top-left corner at (x, y); the rectangle must fit.
void Blit(const Image& from, Image& to, int x, int y);

// Gives fully transparent pixels the colour of their nearest visible neighbour (up to `passes`
// pixels away), so linear filtering at sprite edges does not pull in black.
// Writes straight (not premultiplied) RGBA, ready for a PNG file.
std::vector<std::uint8_t> StraightAlphaWithBleed(const Image& image, int passes);

// Writes the picture as PNG (straight alpha, edges bled); throws std::runtime_error naming the file.
void WritePng(const Image& image, const std::filesystem::path& path);

}  // namespace tt::art
