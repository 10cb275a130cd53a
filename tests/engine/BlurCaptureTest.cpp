#include "engine/render/BlurCapture.h"

#include <gtest/gtest.h>

namespace tt {
namespace {

std::uint32_t Channel(std::uint32_t p, int c) {
    return (p >> (c * 8)) & 0xffu;
}

TEST(BlurCapture, BoxBlurSpreadsALineAndKeepsFlatAreasFlat) {
    const int w = 21, h = 21;
    std::vector<std::uint32_t> pixels(static_cast<size_t>(w * h), 0xff000000u);
    for (int y = 0; y < h; ++y) pixels[static_cast<size_t>(y * w + 10)] = 0xffffffffu;  // a white column
    BlurCapture::BoxBlur(pixels, w, h, 2, 3);
    // Symmetric around the line, brightest on it, reaching radius * passes, no further.
    EXPECT_EQ(pixels[10 * w + 9], pixels[10 * w + 11]);
    EXPECT_EQ(pixels[0 * w + 9], pixels[20 * w + 9]);
    EXPECT_GT(Channel(pixels[10 * w + 10], 0), Channel(pixels[10 * w + 12], 0));
    EXPECT_GT(Channel(pixels[10 * w + 16], 0), 0u);
    EXPECT_EQ(Channel(pixels[10 * w + 17], 0), 0u);
    EXPECT_EQ(Channel(pixels[0], 3), 255u);  // alpha of an opaque image stays opaque

    std::vector<std::uint32_t> flat(w * h, 0xff336699u);
    BlurCapture::BoxBlur(flat, w, h, 3, 3);
    for (std::uint32_t p : flat) ASSERT_EQ(p, 0xff336699u);  // edges clamp rather than darken
}

TEST(BlurCapture, RadiusZeroOrEmptyImagesAreLeftAlone) {
    std::vector<std::uint32_t> pixels = {1, 2, 3, 4};
    BlurCapture::BoxBlur(pixels, 2, 2, 0, 3);
    EXPECT_EQ(pixels, (std::vector<std::uint32_t>{1, 2, 3, 4}));
    std::vector<std::uint32_t> none;
    BlurCapture::BoxBlur(none, 0, 0, 2, 3);
}

}  // namespace
}  // namespace tt
