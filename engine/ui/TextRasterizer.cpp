/*
 * Turns a layout into one RGBA picture sized to fit it. Draw first measures the union of the run
 * boxes, grown by outline and shadow, then paints in full passes (shadows, outlines, glyphs), so
 * no run's shadow or outline covers a neighbour's glyphs. Each run goes through DrawRun, which
 * renders it with SDL_ttf and hands the pixels to BlendOver. Box coordinates become picture
 * coordinates by subtracting the union's left and top, which the result carries back to the
 * caller.
 */
#include "engine/ui/TextRasterizer.h"

#include "engine/ui/FontLibrary.h"

#include <algorithm>
#include <climits>

namespace tt {
namespace {

// Straight-alpha "over" of src onto dst at (dx, dy); both RGBA32.
void BlendOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy) {
    // Clips to the target: with dx = -3 the loop starts at x0 = 0 and reads the source from column
    // 3. Without an overlap the ranges are empty and nothing is drawn.
    const int x0 = std::max(0, dx), y0 = std::max(0, dy);
    const int x1 = std::min(dst->w, dx + src->w), y1 = std::min(dst->h, dy + src->h);
    for (int y = y0; y < y1; ++y) {
        auto* d = static_cast<Uint8*>(dst->pixels) + y * dst->pitch + x0 * 4;
        const auto* s = static_cast<const Uint8*>(src->pixels) + (y - dy) * src->pitch + (x0 - dx) * 4;
        for (int x = x0; x < x1; ++x, d += 4, s += 4) {
            const unsigned sa = s[3];
            if (sa == 0) continue;
            const unsigned da = d[3];
            if (sa == 255 || da == 0) {
                d[0] = s[0], d[1] = s[1], d[2] = s[2], d[3] = static_cast<Uint8>(sa);
                continue;
            }
            // out = src + dst * (1 - srcA), in straight alpha
            const unsigned keep = da * (255 - sa);  // dst weight * 255
            // Not zero, since sa is at least 1 here. White at sa = 128 over opaque black: keep =
            // 255 * 127 = 32385, the sum is 65025, each channel becomes 128 and the alpha stays
            // 255.
            const unsigned outA255 = sa * 255 + keep;
            for (int c = 0; c < 3; ++c) d[c] = static_cast<Uint8>((s[c] * sa * 255 + d[c] * keep) / outA255);
            d[3] = static_cast<Uint8>((outA255 + 127) / 255);
        }
    }
}

void DrawRun(SDL_Surface* target, TTF_Font* font, const std::string& text, SDL_Color color, int x, int y) {
    // SDL_ttf draws a colour of alpha 0 as opaque: a clear run (or its outline and shadow) is
    // simply not drawn.
    if (font == nullptr || text.empty() || color.a == 0) return;
    SDL_Surface* glyphs = TTF_RenderUTF8_Blended(font, text.c_str(), color);
    if (glyphs == nullptr) return;
    // BlendOver reads bytes as R, G, B, A, the memory order RGBA32 has on any platform.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(glyphs, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(glyphs);
    if (rgba == nullptr) return;
    SDL_LockSurface(rgba);
    BlendOver(target, rgba, x, y);
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
}

}  // namespace

TextImage TextRasterizer::Draw(const TextLayout& layout, const TextEffects& effects) {
    TextImage image;
    if (layout.runs.empty()) return image;
    const int outline = std::max(0, effects.outline);
    int left = INT_MAX, top = INT_MAX, right = INT_MIN, bottom = INT_MIN;
    for (const TextRun& run : layout.runs) {
        if (run.text.empty()) continue;
        const int h = run.font ? TTF_FontHeight(run.font) : layout.lineHeight;
        int l = run.x - outline, t = run.y - outline, r = run.x + run.width + outline,
            b = run.y + h + outline;
        if (effects.shadow) {
            // A shadow widens just the side it falls on: shadowX = 2 moves r from 100 to 102 and
            // leaves l; -3 moves l instead.
            l = std::min(l, l + effects.shadowX), r = std::max(r, r + effects.shadowX);
            t = std::min(t, t + effects.shadowY), b = std::max(b, b + effects.shadowY);
        }
        left = std::min(left, l), top = std::min(top, t), right = std::max(right, r),
        bottom = std::max(bottom, b);
    }
    // If every run's text is empty, the limits still hold INT_MAX and INT_MIN, and no surface is
    // made.
    if (left >= right || top >= bottom) return image;
    // A few pixels more on the right: italic and wide glyphs may reach past the measured advance.
    right += 2;
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, right - left, bottom - top, 32, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return image;
    SDL_FillRect(surface, nullptr, 0);
    FontLibrary& fonts = FontLibrary::Instance();
    for (const TextRun& run : layout.runs) {
        if (!effects.shadow) break;
        SDL_Color c = effects.shadowColor;
        // The shadow fades with its text: shadow alpha 128 on a run of alpha 128 gives 64.
        c.a = static_cast<Uint8>(c.a * run.color.a / 255);
        TTF_Font* font = outline > 0 ? fonts.WithOutline(run.font, outline) : run.font;
        DrawRun(surface, font, run.text, c, run.x - outline - left + effects.shadowX,
                run.y - outline - top + effects.shadowY);
    }
    if (outline > 0) {
        for (const TextRun& run : layout.runs) {
            SDL_Color c = effects.outlineColor;
            c.a = static_cast<Uint8>(c.a * run.color.a / 255);
            // The outlined font's picture is larger by outline pixels on each side, so it starts
            // that much further up and left to stay centred on the glyphs.
            DrawRun(surface, fonts.WithOutline(run.font, outline), run.text, c, run.x - outline - left,
                    run.y - outline - top);
        }
    }
    for (const TextRun& run : layout.runs)
        DrawRun(surface, run.font, run.text, run.color, run.x - left, run.y - top);
    image.surface = surface;
    image.x = left;
    image.y = top;
    return image;
}

}  // namespace tt
