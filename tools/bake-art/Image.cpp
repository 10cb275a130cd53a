/*
 * Copies pictures into one another and writes them as PNG. WritePng passes the premultiplied
 * pixels through StraightAlphaWithBleed, since PNG stores straight alpha, and hands the result to
 * stb_image_write; the source image is left unchanged.
 */
#include "tools/bake-art/Image.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tt::art {

// Replaces the target pixels, alpha included, without blending.
void Blit(const Image& from, Image& to, int x, int y) {
    for (int row = 0; row < from.height; ++row) {
        std::memcpy(to.Pixel(x, y + row), from.Pixel(0, row), static_cast<size_t>(from.width) * 4);
    }
}

std::vector<std::uint8_t> StraightAlphaWithBleed(const Image& image, int passes) {
    const int w = image.width, h = image.height;
    std::vector<std::uint8_t> out(image.rgba.size());
    std::vector<std::uint8_t> known(GridSize(w, h), 0);
    for (size_t i = 0; i < known.size(); ++i) {
        const std::uint8_t* p = &image.rgba[i * 4];
        std::uint8_t* q = &out[i * 4];
        const int a = p[3];
        if (a == 0) continue;
        // Undoes the premultiplication, rounding to nearest: colour 64 at alpha 128 gives (16320 +
        // 64) / 128 = 128. The cap covers a colour larger than its alpha.
        for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(std::min(255, (p[c] * 255 + a / 2) / a));
        q[3] = static_cast<std::uint8_t>(a);
        known[i] = 1;
    }
    // Each pass grows the known colours by one pixel into the transparent surroundings.
    for (int pass = 0; pass < passes; ++pass) {
        // New pixels are marked in `next` while neighbours are tested against `known`, so a pixel
        // filled in this pass cannot feed another one, and growth stays at one pixel whatever the
        // scan order.
        std::vector<std::uint8_t> next = known;
        bool grew = false;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                const size_t i = GridIndex(x, y, w);
                if (known[i]) continue;
                int sum[3] = {0, 0, 0}, n = 0;
                for (int dy = -1; dy <= 1; ++dy) {
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= h || !known[GridIndex(nx, ny, w)]) continue;
                        const std::uint8_t* q = &out[GridIndex(nx, ny, w) * 4];
                        for (int c = 0; c < 3; ++c) sum[c] += q[c];
                        ++n;
                    }
                }
                if (n == 0) continue;
                std::uint8_t* q = &out[i * 4];
                // Average of the known pixels among the eight neighbours. Alpha stays 0, so the
                // pixel remains invisible.
                for (int c = 0; c < 3; ++c) q[c] = static_cast<std::uint8_t>(sum[c] / n);
                next[i] = 1;
                grew = true;
            }
        }
        known.swap(next);
        if (!grew) break;
    }
    return out;
}

void WritePng(const Image& image, const std::filesystem::path& path) {
    // A little less squeezing than the default: much faster, files barely larger.
    stbi_write_png_compression_level = 6;
    const std::vector<std::uint8_t> straight = StraightAlphaWithBleed(image, 3);
    if (!stbi_write_png(path.string().c_str(), image.width, image.height, 4, straight.data(),
                        image.width * 4)) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

}  // namespace tt::art
