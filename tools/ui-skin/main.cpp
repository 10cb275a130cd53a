// ui-skin OUTPUT_DIR: paints the interface's basic shapes (rounded panels, pills, circles, rings, a
// soft shadow, a tick, gradients) into skin.png with its atlas description skin.json. The shapes are
// white where they are meant to be tinted by an Image's colour.
#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/ui/ShapePainter.h"

namespace {

struct Shape {
    std::string name;
    SDL_Surface* surface;
};

// Repeats a sprite's edge pixels into the gap around it, so filtering at its edges (a stretched
// gradient, the borders of a sliced panel) reads the sprite and not the empty atlas.
void Extrude(SDL_Surface* atlas, const SDL_Rect& r, int by) {
    auto* px = static_cast<std::uint32_t*>(atlas->pixels);
    const int pitch = atlas->pitch / 4;
    for (int y = r.y - by; y < r.y + r.h + by; ++y) {
        for (int x = r.x - by; x < r.x + r.w + by; ++x) {
            if (x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h) continue;
            if (x < 0 || y < 0 || x >= atlas->w || y >= atlas->h) continue;
            const int sx = std::clamp(x, r.x, r.x + r.w - 1), sy = std::clamp(y, r.y, r.y + r.h - 1);
            px[y * pitch + x] = px[sy * pitch + sx];
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: ui-skin OUTPUT_DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    using tt::ShapePainter;
    std::vector<Shape> shapes = {
        {"panel", ShapePainter::RoundedRect(96, 96, 28)},
        {"card", ShapePainter::RoundedRect(48, 48, 12)},
        {"pill", ShapePainter::RoundedRect(80, 80, 40)},
        {"circle", ShapePainter::Circle(128)},
        {"ring", ShapePainter::RoundedRing(80, 80, 40, 5)},
        {"panel_ring", ShapePainter::RoundedRing(96, 96, 28, 4)},
        {"shadow", ShapePainter::RoundedRect(160, 160, 56, 40)},
        {"glow", ShapePainter::RoundedRect(128, 128, 64, 64)},
        {"check", ShapePainter::CheckMark(64, 10)},
        {"fade", ShapePainter::VerticalGradient(32, 128, {255, 255, 255, 255}, {255, 255, 255, 0})},
        {"sky", ShapePainter::VerticalGradient(32, 256, {255, 214, 165, 255}, {255, 158, 150, 255})},
        {"dusk", ShapePainter::VerticalGradient(32, 256, {72, 52, 132, 255}, {32, 28, 74, 255})},
    };
    // One shelf after another, 4 pixels apart so filtering never reaches a neighbour.
    constexpr int kGap = 4, kWidth = 512;
    int x = kGap, y = kGap, shelf = 0;
    nlohmann::ordered_json sprites;
    std::vector<SDL_Rect> places;
    for (const Shape& s : shapes) {
        if (s.surface == nullptr) {
            std::fprintf(stderr, "ui-skin: cannot paint %s\n", s.name.c_str());
            return 1;
        }
        if (x + s.surface->w + kGap > kWidth) x = kGap, y += shelf + kGap, shelf = 0;
        places.push_back({x, y, s.surface->w, s.surface->h});
        sprites[s.name] = {
            {"x", x},    {"y", y}, {"w", s.surface->w}, {"h", s.surface->h}, {"pivot", {0.5, 0.5}},
            {"ppu", 100}};
        x += s.surface->w + kGap;
        shelf = std::max(shelf, s.surface->h);
    }
    const int height = y + shelf + kGap;
    SDL_Surface* atlas = SDL_CreateRGBSurfaceWithFormat(0, kWidth, height, 32, SDL_PIXELFORMAT_RGBA32);
    SDL_FillRect(atlas, nullptr, 0);
    for (std::size_t i = 0; i < shapes.size(); ++i) {
        SDL_SetSurfaceBlendMode(shapes[i].surface, SDL_BLENDMODE_NONE);
        SDL_BlitSurface(shapes[i].surface, nullptr, atlas, &places[i]);
        SDL_FreeSurface(shapes[i].surface);
        Extrude(atlas, places[i], kGap / 2);
    }
    std::filesystem::create_directories(dir);
    if (IMG_SavePNG(atlas, (dir / "skin.png").string().c_str()) != 0) {
        std::fprintf(stderr, "ui-skin: cannot write %s: %s\n", (dir / "skin.png").string().c_str(),
                     IMG_GetError());
        return 1;
    }
    SDL_FreeSurface(atlas);
    nlohmann::ordered_json description = {
        {"texture", "skin.png"}, {"width", kWidth}, {"height", height}, {"sprites", sprites}};
    std::ofstream(dir / "skin.json") << description.dump(2) << "\n";
    return 0;
}
