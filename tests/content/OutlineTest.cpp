/*
 * Draws small pictures as rows of text or as a computed disc, traces the outline of their visible
 * pixels and checks its corners, its area and the points it contains. The small shapes are traced
 * with options that switch off growing and bridging, so their results are exact. Later tests turn
 * on one option or a few to show what each changes, and the last one checks the simplifying step
 * alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tools/bake-art/Grid.h"
#include "tools/bake-art/Outline.h"

namespace tt::art {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<std::uint8_t> alpha;
};

// '#' is a visible pixel, '.' a clear one.
Picture FromRows(const std::vector<std::string>& rows) {
    Picture p;
    p.height = static_cast<int>(rows.size());
    // The first row sets the width, so there must be at least one row and all must be equally
    // long: alpha is one run of pixels, row after row.
    p.width = static_cast<int>(rows[0].size());
    for (const std::string& row : rows) {
        for (char ch : row) p.alpha.push_back(ch == '#' ? 255 : 0);
    }
    return p;
}

// With no margin, no bridging and a point limit far above what these shapes need, the outline
// stays on the pixel borders, so corner counts and areas can be compared exactly.
OutlineOptions Exact() {
    OutlineOptions o;
    o.margin = 0;
    o.maxBridge = 0;
    o.maxPoints = 1000;
    return o;
}

// Coordinates run along pixel borders: the pixel in column 1, row 1 covers 1 to 2 both ways, so
// its middle is 1.5, 1.5.
struct ShapeCase {
    const char* name;
    std::vector<std::string> rows;
    size_t points;           // corners of the traced outline
    double area;             // in pixels
    float insideX, insideY;  // a point that must be inside
};

TEST(OutlineTest, TracesPixelBoundaries) {
    const std::vector<ShapeCase> cases = {
        {"single pixel", {"...", ".#.", "..."}, 4, 1, 1.5f, 1.5f},
        {"rectangle at the edges", {"###", "###"}, 4, 6, 0.5f, 0.5f},
        {"concave L", {"#..", "#..", "###"}, 6, 5, 0.5f, 2.5f},
        {"ring has its hole filled", {"###", "#.#", "###"}, 4, 9, 1.5f, 1.5f},
        {"U keeps its notch", {"#.#", "#.#", "###"}, 8, 7, 0.5f, 0.5f},
        // Pixels touching only at a corner are separate pieces; the first found one is kept.
        {"diagonal pinch", {"#.", ".#"}, 4, 1, 0.5f, 0.5f},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Picture p = FromRows(c.rows);
        const std::vector<OutlinePoint> outline = TraceOutline(p.alpha, p.width, p.height, Exact());
        EXPECT_EQ(outline.size(), c.points);
        // SignedArea2 gives twice the area, with a sign that depends on the direction of the
        // outline, hence the absolute value and the halving. The ring has 8 visible pixels and its
        // filled hole makes 9.
        EXPECT_DOUBLE_EQ(std::abs(SignedArea2(outline)) / 2, c.area);
        EXPECT_TRUE(ContainsPoint(outline, c.insideX, c.insideY));
    }
}

TEST(OutlineTest, NothingVisibleGivesNoOutline) {
    const Picture p = FromRows({"...", "..."});
    EXPECT_TRUE(TraceOutline(p.alpha, p.width, p.height, Exact()).empty());
    EXPECT_TRUE(TraceOutline({}, 0, 0, Exact()).empty());
}

TEST(OutlineTest, FaintPixelsBelowTheThresholdDoNotCount) {
    Picture p = FromRows({"##.", "##.", "..."});
    // Index 2 is the last pixel of the top row, right beside the 2x2 block. If it counted, the
    // area would be 5 and not 4.
    p.alpha[2] = 20;  // a faint fringe pixel
    OutlineOptions o = Exact();
    o.alphaThreshold = 40;
    EXPECT_DOUBLE_EQ(std::abs(SignedArea2(TraceOutline(p.alpha, p.width, p.height, o))) / 2, 4);
}

TEST(OutlineTest, BridgesNearPiecesAndDropsFarOnes) {
    // Two blobs three pixels apart and a lone pixel far away.
    const Picture p = FromRows({
        "###...###.........",
        "###...###.........",
        "###...###........#",
    });
    OutlineOptions o = Exact();
    // The reach of 2 must close the gap of three clear columns between the blobs, but not the
    // eight columns before the lone pixel.
    o.maxBridge = 2;
    const std::vector<OutlinePoint> joined = TraceOutline(p.alpha, p.width, p.height, o);
    EXPECT_TRUE(ContainsPoint(joined, 1.5f, 1.5f));
    EXPECT_TRUE(ContainsPoint(joined, 7.5f, 1.5f));
    EXPECT_FALSE(ContainsPoint(joined, 17.5f, 2.5f));

    o.maxBridge = 0;  // without bridging only one blob remains
    const std::vector<OutlinePoint> single = TraceOutline(p.alpha, p.width, p.height, o);
    // Exactly one of the two blobs must be inside; which one is left open, as they are equal in
    // size.
    EXPECT_NE(ContainsPoint(single, 1.5f, 1.5f), ContainsPoint(single, 7.5f, 1.5f));
}

TEST(OutlineTest, SimplifiedDiscStaysSmallInsideTheSpriteAndCoversIt) {
    const int size = 128;
    Picture p{size, size, std::vector<std::uint8_t>(size * size, 0)};
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Measured from the pixel's middle. The disc has a radius of 60 around 64, so it spans
            // 4 to 124 and leaves room for the margin of 2.
            const double dx = x + 0.5 - 64, dy = y + 0.5 - 64;
            if (dx * dx + dy * dy <= 60.0 * 60.0) p.alpha[GridIndex(x, y, size)] = 255;
        }
    }
    OutlineOptions o;
    o.margin = 2;
    o.maxPoints = 40;
    const std::vector<OutlinePoint> outline = TraceOutline(p.alpha, size, size, o);
    EXPECT_LE(outline.size(), 40u);
    // A lower limit as well, so that the disc is not cut down to a crude shape.
    EXPECT_GE(outline.size(), 12u);
    int missed = 0, visible = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (!p.alpha[GridIndex(x, y, size)]) continue;
            ++visible;
            if (!ContainsPoint(outline, static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f)) ++missed;
        }
    }
    EXPECT_EQ(missed, 0) << "of " << visible << " visible pixels";
    // The margin pushes the outline outwards, but it must not leave the picture.
    for (const OutlinePoint& pt : outline) {
        EXPECT_GE(pt.x, 0);
        EXPECT_LE(pt.x, size);
        EXPECT_GE(pt.y, 0);
        EXPECT_LE(pt.y, size);
    }
    EXPECT_FALSE(ContainsPoint(outline, 2, 2));  // the corners stay outside
}

TEST(OutlineTest, SimplifyKeepsCornersAndDropsPointsOnStraightEdges) {
    // Three points lie on straight edges: 5,0 and 10,5 and 0,5. The last is on the edge that
    // closes the shape, from 0,10 back to 0,0, so the list has to be treated as a ring.
    const std::vector<OutlinePoint> square = {{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {0, 10}, {0, 5}};
    const std::vector<OutlinePoint> simple = SimplifyClosed(square, 0.5f);
    EXPECT_EQ(simple, (std::vector<OutlinePoint>{{0, 0}, {10, 0}, {10, 10}, {0, 10}}));
}

}  // namespace
}  // namespace tt::art
