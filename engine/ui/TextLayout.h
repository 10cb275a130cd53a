#pragma once
// Lays a text out in a box, in pixels: colour tags, line breaks, word wrapping (Chinese, Japanese and
// Korean may break between any two characters), alignment and best fit. The result is a list of runs,
// each drawn in one font and one colour.
#include <SDL2/SDL_pixels.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/SdlTypes.h"

namespace tt {

enum class TextAnchor : std::uint8_t {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

struct TextStyle {
    std::string font;      // a FontLibrary name; empty = the default font
    int size = 32;         // pixels
    bool bestFit = false;  // the largest size in [minSize, maxSize] that fits the box
    int minSize = 10, maxSize = 64;
    SDL_Color color{255, 255, 255, 255};
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;      // break lines at the box's width
    bool richText = true;  // <color=#rrggbb[aa]> ... </color>
    float lineSpacing = 1.0f;
    int outline = 0;  // pixels the glyphs grow by for an outline (kept clear of the box edges)
};

struct TextRun {
    TTF_Font* font = nullptr;
    std::string text;
    SDL_Color color{};
    int x = 0, y = 0;  // top-left in the box, pixels
    int width = 0;
};

struct TextLayout {
    std::vector<TextRun> runs;
    int size = 0;  // the pixel size used (differs from the style's with best fit)
    int lineCount = 0;
    int lineHeight = 0;
    int width = 0, height = 0;  // of the text block
    bool fits = true;           // every line fits the box (with best fit: at the size chosen)

    static TextLayout Make(std::string_view text, const TextStyle& style, int boxWidth, int boxHeight);
};

// A text without its colour tags (what the reader sees).
std::string StripColorTags(std::string_view text);

}  // namespace tt
