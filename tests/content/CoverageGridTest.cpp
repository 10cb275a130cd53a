#include <gtest/gtest.h>

#include "tools/locgen/CoverageGrid.h"

namespace tt::locgen {
namespace {

Polygon Square(float x, float y, float size) {
    return {{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}};
}

TEST(CoverageGridTest, LaterObjectsCoverEarlierOnesCellByCell) {
    CoverageGrid grid({0, 0, 10, 10}, 1);
    const std::vector<int> a = grid.Cells(Square(0, 0, 4));
    EXPECT_EQ(a.size(), 16u);
    grid.Paint(a, 0);
    const std::vector<int> b = grid.Cells(Square(2, 2, 4));  // covers a 2x2 corner of the first
    EXPECT_EQ(grid.WouldCover(b, 1)[0], 4);
    grid.Paint(b, 1);
    EXPECT_EQ(grid.VisibleCells(0), 12);
    EXPECT_EQ(grid.VisibleCells(1), 16);
    grid.Paint(grid.Cells(Square(0, 0, 10)), 2);  // a cloth over everything
    EXPECT_EQ(grid.VisibleCells(0), 0);
    EXPECT_EQ(grid.VisibleCells(1), 0);
}

TEST(CoverageGridTest, ConcaveShapesAndTheEdgesOfTheGrid) {
    CoverageGrid grid({0, 0, 4, 4}, 1);
    // An L of three cells, and a square hanging over the grid's corner (only its inside counts).
    const Polygon l = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    EXPECT_EQ(grid.Cells(l).size(), 3u);
    EXPECT_EQ(grid.Cells(Square(3, 3, 5)).size(), 1u);
    EXPECT_TRUE(grid.Cells(Square(10, 10, 2)).empty());
    EXPECT_TRUE(grid.Cells({{0, 0}, {1, 1}}).empty());
}

}  // namespace
}  // namespace tt::locgen
