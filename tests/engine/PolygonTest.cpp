/*
 * Checks point containment, bounds and signed area on a concave U-shaped outline. The containment
 * cases form a table that runs in both winding directions, and outlines too small to enclose
 * anything are tried separately.
 */
#include "engine/physics/Polygon.h"

#include <gtest/gtest.h>

#include <vector>

namespace tt {
namespace {

// A "U": concave, open at the top between x 1..2.
const std::vector<Vec2> kU = {{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}};

struct Case {
    const char* what;
    Vec2 point;
    bool inside;
};

class PolygonContains : public testing::TestWithParam<Case> {};

TEST_P(PolygonContains, AnswersByEvenOddRule) {
    const Case& c = GetParam();
    EXPECT_EQ(polygon::Contains(kU, c.point), c.inside) << c.what;
    // Winding must not matter.
    std::vector<Vec2> reversed(kU.rbegin(), kU.rend());
    EXPECT_EQ(polygon::Contains(reversed, c.point), c.inside) << c.what << " (clockwise)";
}

// Points on an edge or a vertex count as inside. The last two lie outside but level with vertices,
// where counting the edges crossed by a horizontal ray easily goes wrong, as two edges share each
// vertex.
INSTANTIATE_TEST_SUITE_P(
    ConcaveU, PolygonContains,
    testing::Values(Case{"left arm", {0.5f, 2.5f}, true}, Case{"right arm", {2.5f, 2.5f}, true},
                    Case{"base", {1.5f, 0.5f}, true}, Case{"the notch between the arms", {1.5f, 2}, false},
                    Case{"outside left", {-0.5f, 1}, false}, Case{"above", {0.5f, 3.5f}, false},
                    Case{"on the outer edge", {0, 1.5f}, true}, Case{"on the notch floor", {1.5f, 1}, true},
                    Case{"on a vertex", {3, 3}, true},
                    Case{"level with reflex vertices, in the notch", {1.5f, 3}, false},
                    Case{"level with the bottom vertices, outside", {4, 0}, false}));

TEST(Polygon, DegenerateOutlinesContainNothing) {
    EXPECT_FALSE(polygon::Contains({}, {0, 0}));
    const std::vector<Vec2> segment = {{0, 0}, {1, 1}};
    // The point lies right on the segment, yet two points enclose nothing, so the rule that edges
    // count as inside does not apply.
    EXPECT_FALSE(polygon::Contains(segment, {0.5f, 0.5f}));
}

TEST(Polygon, BoundsAndArea) {
    const Bounds2 b = polygon::BoundsOf(kU);
    EXPECT_EQ(b.min, (Vec2{0, 0}));
    EXPECT_EQ(b.max, (Vec2{3, 3}));
    // Without points the bounds are empty, not a box of zero size at the origin.
    EXPECT_TRUE(polygon::BoundsOf({}).Empty());
    // Positive because kU runs counter-clockwise.
    EXPECT_FLOAT_EQ(polygon::SignedArea(kU), 7.0f);  // 9 minus the 1x2 notch
}

}  // namespace
}  // namespace tt
