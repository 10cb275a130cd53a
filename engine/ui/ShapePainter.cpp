/*
 * Turns shapes into surfaces by measuring how far each pixel centre lies from the shape's edge and
 * mapping that distance to alpha. RoundedRect, RoundedRing and CheckMark each hand a coverage
 * function to PaintWhite, which runs the pixel loop, clamps and rounds. VerticalGradient fills its
 * rows itself. Nothing is kept between calls, and the caller owns the surface it gets.
 */
#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace tt {
namespace {

// Signed distance from the pixel centre (x, y) to a rounded rectangle filling w x h; negative inside.
float RoundedDistance(float x, float y, float w, float h, float r) {
    // The radius is cut to half the shorter side. For a 10 x 10 shape with r = 2, the centre gives
    // qx = qy = -3 and so -5, while the corner (0, 0) gives hypot(2, 2) - 2, about 0.83 outside.
    r = std::min({r, w / 2.0f, h / 2.0f});
    const float qx = std::abs(x - w / 2.0f) - (w / 2.0f - r);
    const float qy = std::abs(y - h / 2.0f) - (h / 2.0f - r);
    const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
    return outside + std::min(std::max(qx, qy), 0.0f) - r;
}

template <typename Coverage>
SDL_Surface* PaintWhite(int width, int height, Coverage coverage) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < height; ++y) {
        // Rows are stepped by pitch, because SDL may pad a row beyond width * 4 bytes.
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            const float a =
                std::clamp(coverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f), 0.0f, 1.0f);
            // Colour stays white even where alpha is 0, so filtering between neighbouring pixels
            // brings in no dark fringe.
            row[x * 4 + 0] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
            row[x * 4 + 3] = static_cast<Uint8>(std::lround(a * 255.0f));
        }
    }
    return s;
}

}  // namespace

SDL_Surface* ShapePainter::RoundedRect(int width, int height, float radius, float softness) {
    const float soft = std::max(1.0f, softness);
    // With a soft edge the shape shrinks by half the blur so the falloff stays inside the picture.
    const float inset = (soft - 1.0f) / 2.0f;
    return PaintWhite(width, height, [&](float x, float y) {
        const float d =
            RoundedDistance(x - inset, y - inset, static_cast<float>(width) - 2 * inset,
                            static_cast<float>(height) - 2 * inset, std::max(0.0f, radius - inset));
        // The edge itself gets 0.5, and alpha runs from 1 to 0 over `soft` pixels around it. With
        // soft = 5, a point 1 pixel outside gets 0.5 - 0.2 = 0.3.
        return 0.5f - d / soft;
    });
}

SDL_Surface* ShapePainter::RoundedRing(int width, int height, float radius, float thickness) {
    return PaintWhite(width, height, [&](float x, float y) {
        const float d = RoundedDistance(x, y, static_cast<float>(width), static_cast<float>(height), radius);
        const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
        // The same shape shrunk by `thickness` is subtracted. With thickness 3, d = -1 gives 1 - 0
        // and is painted, while d = -5 gives 1 - 1 and stays clear.
        const float inner = std::clamp(0.5f - (d + thickness), 0.0f, 1.0f);
        return outer - inner;
    });
}

SDL_Surface* ShapePainter::CheckMark(int size, float thickness) {
    const float s = static_cast<float>(size);
    // Two strokes: down to the bottom of the tick, then up to the right.
    const float ax = 0.2f * s, ay = 0.52f * s, bx = 0.42f * s, by = 0.74f * s, cx = 0.8f * s, cy = 0.28f * s;
    const auto segment = [](float px, float py, float x0, float y0, float x1, float y1) {
        const float dx = x1 - x0, dy = y1 - y0;
        // Clamping t to the stroke's ends is what makes them round.
        const float t = std::clamp(((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
        return std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
    };
    return PaintWhite(size, size, [&](float x, float y) {
        const float d =
            std::min(segment(x, y, ax, ay, bx, by), segment(x, y, bx, by, cx, cy)) - thickness / 2;
        return 0.5f - d;
    });
}

SDL_Surface* ShapePainter::VerticalGradient(int width, int height, SDL_Color top, SDL_Color bottom) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < height; ++y) {
        // A single row takes the top colour, which avoids 0 / 0.
        const float t = height > 1 ? static_cast<float>(y) / static_cast<float>(height - 1) : 0.0f;
        const auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        const Uint8 px[4] = {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b),
                             mix(top.a, bottom.a)};
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) std::copy(px, px + 4, row + x * 4);
    }
    return s;
}

}  // namespace tt
