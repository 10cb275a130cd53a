/*
 * Checks text from font lookup to pixels. TextLayout::Make turns a string, a style and a box into
 * positioned runs, one per stretch of a line in a single colour, along with line count, size and
 * whether it fits. TextRasterizer::Draw then paints such a layout into an SDL surface that the
 * caller frees. Most expectations compare layouts with each other or with the box, so they don't
 * depend on exact glyph widths.
 */
#include "engine/ui/FontLibrary.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/TextRasterizer.h"

#include <gtest/gtest.h>

#include <string>

namespace tt {
namespace {

TextStyle Style(int size = 24, TextAnchor alignment = TextAnchor::UpperLeft) {
    TextStyle style;
    style.size = size;
    style.alignment = alignment;
    return style;
}

// Joins the runs whose y equals the given one exactly. Callers pass line * lineHeight, which
// matches only when the block starts at the top of the box, as it does with the default UpperLeft
// alignment.
std::string LineText(const TextLayout& layout, int y) {
    std::string s;
    for (const TextRun& r : layout.runs)
        if (r.y == y) s += r.text;
    return s;
}

TEST(UiTextLayout, DefaultFontHasLatinAndCyrillic) {
    TTF_Font* font = FontLibrary::Instance().Open("", 24);
    ASSERT_NE(font, nullptr);
    for (char32_t cp : {U'A', U'z', U'Ж', U'щ', U'ё', U'№'})
        EXPECT_TRUE(TTF_GlyphIsProvided32(font, cp)) << static_cast<unsigned>(cp);
}

TEST(UiTextLayout, UnknownFontFallsBackToTheDefault) {
    // Compares pointers, so Open has to hand out one shared font for the same face and size
    // instead of loading a new copy on each call.
    EXPECT_EQ(FontLibrary::Instance().Open("NoSuchFont-Regular", 24), FontLibrary::Instance().Open("", 24));
}

TEST(UiTextLayout, WrapsWithinTheBoxAtEveryWidth) {
    const std::string text = "The quick brown fox jumps over the lazy dog. Съешь же ещё этих мягких булок.";
    int previousLines = 0;
    // The widths go from wide to narrow, because the line count is checked never to fall from one
    // to the next.
    for (int width : {2000, 600, 300, 150, 80}) {
        const TextLayout layout = TextLayout::Make(text, Style(), width, 1000);
        EXPECT_LE(layout.width, width) << width;
        for (const TextRun& r : layout.runs) {
            EXPECT_GE(r.x, 0) << width;
            EXPECT_LE(r.x + r.width, width + 2) << width << " '" << r.text << "'";  // +2: run kerning
        }
        for (int line = 0; line < layout.lineCount; ++line) {
            const std::string s = LineText(layout, line * layout.lineHeight);
            // Stops the test on an empty line, since front() and back() below need at least one
            // character.
            ASSERT_FALSE(s.empty()) << width;
            EXPECT_NE(s.front(), ' ') << width << " '" << s << "'";
            // The space at which a line is broken belongs to neither line, so no line may start or
            // end with one.
            EXPECT_NE(s.back(), ' ') << width << " '" << s << "'";
        }
        EXPECT_GE(layout.lineCount, previousLines) << width;
        previousLines = layout.lineCount;
    }
    EXPECT_EQ(TextLayout::Make(text, Style(), 2000, 1000).lineCount, 1);
    // previousLines now holds the count for the last and narrowest width, 80.
    EXPECT_GT(previousLines, 4);
}

TEST(UiTextLayout, LineBreaksAndLongWords) {
    struct Case {
        const char* text;
        int width;
        bool wrap;
        int lines;
    };
    // A lines value of 0 skips the exact count. The blank line between two breaks counts, giving
    // 3, and empty text still takes one line.
    const Case cases[] = {
        {"one\ntwo", 2000, true, 2},
        {"one\n\ntwo", 2000, true, 3},
        {"one two three four", 40, false, 1},    // no wrapping: one overflowing line
        {"Incomprehensibilities", 60, true, 0},  // broken by characters; count checked below
        {"", 100, true, 1},
    };
    for (const Case& c : cases) {
        TextStyle style = Style();
        style.wrap = c.wrap;
        const TextLayout layout = TextLayout::Make(c.text, style, c.width, 1000);
        if (c.lines > 0) {
            EXPECT_EQ(layout.lineCount, c.lines) << c.text;
        }
        if (c.wrap) {
            EXPECT_LE(layout.width, c.width) << c.text;
        } else {
            // Without wrapping the text stays on one line wider than 40, and the layout reports
            // that through fits.
            EXPECT_FALSE(layout.fits) << c.text;
        }
    }
    const TextLayout broken = TextLayout::Make("Incomprehensibilities", Style(), 60, 1000);
    EXPECT_GT(broken.lineCount, 3);
    std::string joined;
    for (const TextRun& r : broken.runs) joined += r.text;
    EXPECT_EQ(joined, "Incomprehensibilities");  // nothing lost or doubled
}

TEST(UiTextLayout, ColourTagsMakeRunsAndBadTagsStayText) {
    TextStyle style = Style();
    style.color = {10, 20, 30, 255};
    const TextLayout layout =
        TextLayout::Make("a <color=#ff0000>b <color=#00ff0080>c</color></color> d", style, 2000, 100);
    struct Run {
        const char* text;
        SDL_Color color;
    };
    // Tags nest: each closing tag returns to the colour outside it, so " d" is back to the style's
    // colour. Six hex digits mean opaque, while eight carry alpha, here 0x80 = 128. No empty run
    // appears between the two closing tags.
    const Run expected[] = {{"a ", {10, 20, 30, 255}},
                            {"b ", {255, 0, 0, 255}},
                            {"c", {0, 255, 0, 128}},
                            {" d", {10, 20, 30, 255}}};
    ASSERT_EQ(layout.runs.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        const SDL_Color got = layout.runs[i].color, want = expected[i].color;
        EXPECT_EQ(layout.runs[i].text, expected[i].text) << i;
        // SDL_Color is a plain C struct without operator==, so the channels are compared one by
        // one.
        EXPECT_TRUE(got.r == want.r && got.g == want.g && got.b == want.b && got.a == want.a) << i;
    }

    struct Case {
        const char* text;
        const char* shown;
    };
    const Case cases[] = {
        {"<color=#ff0000>red</color>", "red"},
        {"<color=red>red</color>", "red"},
        {"<color='#0f0'>green</color>", "green"},
        {"<color=#ggg>x</color>", "<color=#ggg>x</color>"},  // a bad colour: both tags stay text
        {"a < b > c", "a < b > c"},
        {"</color>stray", "</color>stray"},
        {"<b>bold</b>", "<b>bold</b>"},
        {"unclosed <color=#fff", "unclosed <color=#fff"},
    };
    for (const Case& c : cases) EXPECT_EQ(StripColorTags(c.text), c.shown) << c.text;

    // With richText off the tags are ordinary characters and come out in the run's text.
    style.richText = false;
    EXPECT_EQ(TextLayout::Make("<color=red>x</color>", style, 2000, 100).runs.at(0).text,
              "<color=red>x</color>");
}

TEST(UiTextLayout, AlignmentPlacesTheBlockInTheBox) {
    const int W = 400, H = 200;
    for (int a = 0; a < 9; ++a) {
        const TextLayout layout = TextLayout::Make("Hi there", Style(24, static_cast<TextAnchor>(a)), W, H);
        ASSERT_EQ(layout.runs.size(), 1u);
        const TextRun& r = layout.runs[0];
        // The anchors are numbered row by row from the upper left, so 5 gives column 2, row 1:
        // right edge, middle height.
        const int column = a % 3, row = a / 3;
        // Column 0, 1 or 2 takes none, half or all of the spare width. The division is on
        // integers, so an odd remainder rounds down: 301 spare units put a centred block at 150.
        const int expectedX = (W - layout.width) * column / 2;
        const int expectedY = (H - layout.height) * row / 2;
        EXPECT_EQ(r.x, expectedX) << a;
        EXPECT_EQ(r.y, expectedY) << a;
    }
}

TEST(UiTextLayout, BestFitTakesTheLargestSizeThatFits) {
    TextStyle style = Style();
    style.bestFit = true;
    style.minSize = 8;
    style.maxSize = 80;
    const std::string text = "Collect the stars to climb the league";
    for (int width : {600, 300, 160}) {
        const TextLayout fit = TextLayout::Make(text, style, width, 70);
        EXPECT_TRUE(fit.fits) << width;
        EXPECT_LE(fit.height, 70) << width;
        TextStyle bigger = style;
        bigger.bestFit = false;
        // One size larger must fail with fitting turned off, which shows the chosen size is the
        // largest. This holds only while the result is below maxSize, because at the cap the next
        // size might fit as well.
        bigger.size = fit.size + 1;
        EXPECT_FALSE(TextLayout::Make(text, bigger, width, 70).fits) << width;
    }
    // Never beyond the maximum, never below the minimum.
    EXPECT_EQ(TextLayout::Make("x", style, 2000, 2000).size, 80);
    // Even in a box this small the size stops at minSize instead of shrinking further.
    EXPECT_EQ(TextLayout::Make(text, style, 10, 5).size, 8);
}

TEST(UiTextLayout, OutlineAndShadowGrowThePicture) {
    const TextStyle style = Style(32);
    const TextLayout plain = TextLayout::Make("Play", style, 300, 100);
    TextImage a = TextRasterizer::Draw(plain, {});
    TextEffects outlined;
    outlined.outline = 3;
    TextImage b = TextRasterizer::Draw(plain, outlined);
    TextEffects shadowed;
    shadowed.shadow = true;
    shadowed.shadowX = 4;
    shadowed.shadowY = 5;
    TextImage c = TextRasterizer::Draw(plain, shadowed);
    ASSERT_TRUE(a.surface && b.surface && c.surface);
    // An outline of 3 adds 3 pixels on each side, so the picture is 6 larger both ways and starts
    // 3 further left.
    EXPECT_EQ(b.surface->w, a.surface->w + 6);
    EXPECT_EQ(b.surface->h, a.surface->h + 6);
    EXPECT_EQ(b.x, a.x - 3);
    // The shadow falls right and down, so it widens the picture by its offset alone and leaves the
    // left edge where it was.
    EXPECT_EQ(c.surface->w, a.surface->w + 4);
    EXPECT_EQ(c.surface->h, a.surface->h + 5);
    EXPECT_EQ(c.x, a.x);
    SDL_FreeSurface(a.surface);
    SDL_FreeSurface(b.surface);
    SDL_FreeSurface(c.surface);
    // Empty text has nothing to draw, so there is no surface to free; callers must check for null.
    EXPECT_EQ(TextRasterizer::Draw(TextLayout::Make("", style, 300, 100), {}).surface, nullptr);
}

TEST(UiTextLayout, AColourTagsAlphaReachesThePicture) {
    // A clear run keeps its room (the visible text does not move) and draws nothing; a half
    // clear one draws at half strength.
    TextStyle style = Style(32);
    style.color = {40, 40, 40, 255};
    // Returns the highest alpha in the drawn picture, or 0 when there is no surface.
    const auto mostAlpha = [&](const char* text) {
        TextImage image = TextRasterizer::Draw(TextLayout::Make(text, style, 400, 100), {});
        int most = 0;
        if (image.surface) {
            for (int y = 0; y < image.surface->h; ++y) {
                // Rows are stepped by pitch, in bytes, because SDL may pad them beyond w * 4.
                const auto* row = static_cast<const Uint8*>(image.surface->pixels) + y * image.surface->pitch;
                for (int x = 0; x < image.surface->w; ++x)
                    most = std::max(most, static_cast<int>(row[x * 4 + 3]));
            }
            SDL_FreeSurface(image.surface);
        }
        return most;
    };
    EXPECT_EQ(mostAlpha("<color=#00000000>....</color>"), 0);
    const int half = mostAlpha("<color=#ff000080>Wait</color>");
    // 0x80 is 128 of 255; the range leaves a little room for rounding in the blend.
    EXPECT_GE(half, 120);
    EXPECT_LE(half, 130);
    EXPECT_EQ(mostAlpha("Wait"), 255);
}

}  // namespace
}  // namespace tt
