#include "engine/ui/ShapePainter.h"

#include <algorithm>
#include <cmath>

namespace tt {
namespace {

// Signed distance from the pixel centre (x, y) to a rounded rectangle filling w x h; negative inside.
float RoundedDistance(float x, float y, float w, float h, float r) {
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
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) {
            const float a = std::clamp(coverage(x + 0.5f, y + 0.5f), 0.0f, 1.0f);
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
        const float d = RoundedDistance(x - inset, y - inset, width - 2 * inset, height - 2 * inset,
                                        std::max(0.0f, radius - inset));
        return 0.5f - d / soft;
    });
}

SDL_Surface* ShapePainter::RoundedRing(int width, int height, float radius, float thickness) {
    return PaintWhite(width, height, [&](float x, float y) {
        const float d = RoundedDistance(x, y, static_cast<float>(width), static_cast<float>(height), radius);
        const float outer = std::clamp(0.5f - d, 0.0f, 1.0f);
        const float inner = std::clamp(0.5f - (d + thickness), 0.0f, 1.0f);
        return outer - inner;
    });
}

SDL_Surface* ShapePainter::VerticalGradient(int width, int height, SDL_Color top, SDL_Color bottom) {
    if (width <= 0 || height <= 0) return nullptr;
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
    if (s == nullptr) return nullptr;
    for (int y = 0; y < height; ++y) {
        const float t = height > 1 ? static_cast<float>(y) / (height - 1) : 0.0f;
        const auto mix = [t](Uint8 a, Uint8 b) { return static_cast<Uint8>(std::lround(a + (b - a) * t)); };
        const Uint8 px[4] = {mix(top.r, bottom.r), mix(top.g, bottom.g), mix(top.b, bottom.b), mix(top.a, bottom.a)};
        auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
        for (int x = 0; x < width; ++x) std::copy(px, px + 4, row + x * 4);
    }
    return s;
}

}  // namespace tt
