/*
 * Packs blank sprites of chosen sizes and checks the resulting layout by geometry rather than by
 * exact positions, so a different packing strategy still passes as long as its rules hold. Two
 * refusals check that the error names the sprite or the atlas at fault. The last test leaves
 * packing aside and follows single bytes through the conversion from premultiplied to straight
 * alpha.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "tools/bake-art/AtlasPacker.h"

namespace tt::art {
namespace {

// Names follow the index, s0, s1 and so on, so a failure message or a packer error can be traced
// back to its size in the list.
std::vector<SpriteImage> Sprites(const std::vector<std::pair<int, int>>& sizes) {
    std::vector<SpriteImage> out;
    for (size_t i = 0; i < sizes.size(); ++i) {
        SpriteImage s;
        s.name = std::to_string(i);
        s.name.insert(0, 1, 's');  // (g++ 12 warns falsely about "s" + text)
        s.image = Image(sizes[i].first, sizes[i].second);
        out.push_back(std::move(s));
    }
    return out;
}

TEST(AtlasPackerTest, PlacesEverySpriteApartWithPaddingInAPowerOfTwoTexture) {
    const int padding = 2;
    const auto sprites = Sprites({{100, 60}, {60, 100}, {128, 128}, {30, 30}, {30, 30}, {200, 20}, {1, 1}});
    const PackedAtlas packed = Pack("test", sprites, padding, 1024);
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299 is
    // not.
    EXPECT_EQ(packed.width & (packed.width - 1), 0);
    EXPECT_EQ(packed.height & (packed.height - 1), 0);
    // Places are matched to sprites by index, so the loop may run only when the counts agree.
    ASSERT_EQ(packed.places.size(), sprites.size());
    for (size_t i = 0; i < sprites.size(); ++i) {
        const PackedSprite& a = packed.places[i];
        const Image& ai = sprites[i].image;
        EXPECT_GE(a.x, padding);
        EXPECT_GE(a.y, padding);
        EXPECT_LE(a.x + ai.width + padding, packed.width);
        EXPECT_LE(a.y + ai.height + padding, packed.height);
        // Starting at i + 1 visits each pair once. With padding 2, a sprite 100 wide at x = 2 ends
        // at 102, so a neighbour on its right may start at 104 at the earliest.
        for (size_t j = i + 1; j < sprites.size(); ++j) {
            const PackedSprite& b = packed.places[j];
            const Image& bi = sprites[j].image;
            // Rectangles grown by the padding on one side must not overlap.
            const bool apart = a.x + ai.width + padding <= b.x || b.x + bi.width + padding <= a.x ||
                               a.y + ai.height + padding <= b.y || b.y + bi.height + padding <= a.y;
            EXPECT_TRUE(apart) << sprites[i].name << " and " << sprites[j].name;
        }
    }
}

TEST(AtlasPackerTest, RefusesWhatCannotFitAndSaysWhich) {
    try {
        Pack("ui", Sprites({{10, 10}, {300, 10}}), 2, 256);
        FAIL() << "a sprite wider than the atlas was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"s1\""), std::string::npos) << e.what();
    }
    try {
        // Two sprites in a row need 2 + 60 + 2 + 60 + 2 = 126 of the 128 pixels and a third does
        // not fit, hence four at most. No single sprite is to blame, so the error names the atlas.
        Pack("crowded", Sprites(std::vector<std::pair<int, int>>(20, {60, 60})), 2, 128);
        FAIL() << "twenty sprites fitted where four can";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("\"crowded\""), std::string::npos) << e.what();
    }
}

TEST(AtlasPackerTest, BleedsEdgeColourIntoClearPixelsOnly) {
    Image image(3, 1);
    std::uint8_t* p = image.Pixel(0, 0);
    p[0] = 100, p[1] = 50, p[2] = 0, p[3] = 128;  // premultiplied half-transparent orange
    // Four bytes per pixel, so index 4 is the second pixel's red and 7 its alpha. Red becomes 100
    // * 255 / 128, about 199. Filtering blends neighbouring texels, so a clear pixel left black
    // would darken the sprite's edge.
    const std::vector<std::uint8_t> straight = StraightAlphaWithBleed(image, 1);
    EXPECT_EQ(straight[0], 199);  // un-premultiplied
    EXPECT_EQ(straight[3], 128);
    EXPECT_EQ(straight[4], 199);  // neighbour took the colour, stays clear
    EXPECT_EQ(straight[7], 0);
    EXPECT_EQ(straight[8], 0);  // two pixels away: beyond one pass
}

}  // namespace
}  // namespace tt::art
