// Draws atlases/test/shapes.png and its description: a few shapes whose orientation is easy to read
// (an arrow with a marker in one corner shows rotation and both flips), with pivots and outlines.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fmt/format.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/Polygon.h"

namespace {

using tt::Vec2;
constexpr int kCell = 64;
// Cells sit this far apart: the gutter keeps linear filtering from bleeding neighbours into edges.
constexpr int kStride = kCell + 4;

struct Canvas {
    int width, height;
    std::vector<std::uint32_t> pixels;  // RGBA in memory order
    void Blend(int x, int y, tt::Color c, float coverage) {
        if (x < 0 || y < 0 || x >= width || y >= height || coverage <= 0) return;
        auto& p = pixels[static_cast<std::size_t>(y * width + x)];
        const float a = coverage * c.a / 255.0f;
        auto channel = [&](int shift, std::uint8_t value) {
            const float old = static_cast<float>((p >> shift) & 0xff);
            return static_cast<std::uint32_t>(std::lround(old * (1 - a) + value * a)) << shift;
        };
        const float oldA = static_cast<float>(p >> 24) / 255.0f;
        const auto outA = static_cast<std::uint32_t>(std::lround((a + oldA * (1 - a)) * 255));
        p = channel(0, c.r) | channel(8, c.g) | channel(16, c.b) | (outA << 24);
    }
    // Fills the cell-local shape `inside(x, y)` (pixels, y down) with 4x4 supersampling.
    void Fill(int cellX, int cellY, int w, int h, tt::Color c,
              const std::function<bool(float, float)>& inside) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                int hits = 0;
                for (int sy = 0; sy < 4; ++sy)
                    for (int sx = 0; sx < 4; ++sx)
                        hits += inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                                       static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4)
                                    ? 1
                                    : 0;
                Blend(cellX + x, cellY + y, c, static_cast<float>(hits) / 16.0f);
            }
    }
};

std::vector<Vec2> ArrowOutline() {
    // Points right; pixels in the 64x64 cell, y down.
    return {{4, 24}, {38, 24}, {38, 10}, {60, 32}, {38, 54}, {38, 40}, {4, 40}};
}

std::vector<Vec2> StarOutline() {
    std::vector<Vec2> points;
    for (int i = 0; i < 10; ++i) {
        const float r = i % 2 == 0 ? 30.0f : 12.0f;
        const float angle = static_cast<float>(-M_PI / 2 + i * M_PI / 5);
        points.push_back({32 + r * std::cos(angle), 32 + r * std::sin(angle)});
    }
    return points;
}

nlohmann::json OutlineJson(const std::vector<Vec2>& points) {
    nlohmann::json out = nlohmann::json::array();
    for (const Vec2& p : points) out.push_back({std::round(p.x * 10) / 10, std::round(p.y * 10) / 10});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: test-atlas OUTPUT_FOLDER\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Canvas canvas{kStride * 4, kStride * 2, std::vector<std::uint32_t>(kStride * 4 * kStride * 2, 0)};
    const tt::Color white{255, 255, 255, 255}, ink{40, 40, 48, 255}, marker{250, 200, 40, 255};

    // Cell 0: the arrow, light with a dark edge, and a marker in its upper-left corner.
    const auto arrow = ArrowOutline();
    canvas.Fill(0, 0, kCell, kCell, ink, [&](float x, float y) {
        return tt::polygon::Contains(arrow, {x, y});
    });
    std::vector<Vec2> inner;
    for (const Vec2& p : arrow) inner.push_back({32 + (p.x - 32) * 0.86f, 32 + (p.y - 32) * 0.7f});
    canvas.Fill(0, 0, kCell, kCell, white, [&](float x, float y) {
        return tt::polygon::Contains(inner, {x, y});
    });
    canvas.Fill(0, 0, kCell, kCell, marker,
                [](float x, float y) { return x >= 2 && x < 14 && y >= 2 && y < 14; });
    // Cell 1: a square with a border, for tints.
    canvas.Fill(kStride, 0, kCell, kCell, ink,
                [](float x, float y) { return x >= 2 && x < 62 && y >= 2 && y < 62; });
    canvas.Fill(kStride, 0, kCell, kCell, white,
                [](float x, float y) { return x >= 6 && x < 58 && y >= 6 && y < 58; });
    // Cell 2: a star (concave outline).
    const auto star = StarOutline();
    canvas.Fill(kStride * 2, 0, kCell, kCell, white, [&](float x, float y) {
        return tt::polygon::Contains(star, {x, y});
    });
    // Cell 3: a dot for pivot markers.
    canvas.Fill(kStride * 3, 0, 16, 16, {230, 30, 60, 255},
                [](float x, float y) { return (x - 8) * (x - 8) + (y - 8) * (y - 8) < 49; });
    // Row 2: a 128x64 checker for backgrounds.
    // The checker is stretched over whole screens: its edge pixels continue into the gutter.
    canvas.Fill(0, kStride - 2, kCell * 2 + 2, kCell + 4, {70, 90, 120, 255},
                [](float, float) { return true; });
    canvas.Fill(0, kStride, kCell * 2, kCell, {110, 140, 170, 255}, [](float x, float y) {
        return (static_cast<int>(x) / 16 + static_cast<int>(y) / 16) % 2 == 0;
    });

    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        canvas.pixels.data(), canvas.width, canvas.height, 32, canvas.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface || IMG_SavePNG(surface, (out / "shapes.png").string().c_str()) != 0) {
        std::fprintf(stderr, "test-atlas: cannot write %s: %s\n", (out / "shapes.png").string().c_str(),
                     SDL_GetError());
        return 1;
    }
    SDL_FreeSurface(surface);

    auto rect = [](int x, int y, int w, int h) {
        return nlohmann::json{{"x", x}, {"y", y}, {"w", w}, {"h", h}};
    };
    nlohmann::json sprites;
    sprites["arrow"] = rect(0, 0, kCell, kCell);
    sprites["arrow"]["ppu"] = kCell;
    sprites["arrow"]["outline"] = OutlineJson(arrow);
    sprites["arrow_tail"] = sprites["arrow"];
    sprites["arrow_tail"]["pivot"] = {4.0 / kCell, 0.5};
    sprites["arrow_corner"] = sprites["arrow"];
    sprites["arrow_corner"]["pivot"] = {0, 0};
    sprites["square"] = rect(kStride, 0, kCell, kCell);
    sprites["square"]["ppu"] = kCell;
    sprites["star"] = rect(kStride * 2, 0, kCell, kCell);
    sprites["star"]["ppu"] = kCell;
    sprites["star"]["outline"] = OutlineJson(star);
    sprites["dot"] = rect(kStride * 3, 0, 16, 16);
    sprites["dot"]["ppu"] = kCell;
    sprites["checker"] = rect(0, kStride, kCell * 2, kCell);
    sprites["checker"]["ppu"] = kCell;
    const nlohmann::json description = {
        {"texture", "shapes.png"}, {"width", canvas.width}, {"height", canvas.height}, {"sprites", sprites}};
    std::ofstream(out / "shapes.json") << description.dump(1) << "\n";
    return 0;
}
