/*
 * Checks the layout arithmetic on plain numbers, without a canvas or objects. LayoutMath turns
 * child sizes and axis settings into slots along one axis, into totals for content fitting, or
 * into grid cells; ListWindow turns a scroll offset into the range of rows to show. Positions are
 * measured from the start of the axis and grid y grows downwards, unlike world rectangles on a
 * canvas, where y points up.
 */
#include "engine/ui/LayoutMath.h"
#include "engine/ui/ListWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tt {
namespace {

struct SlotCase {
    std::string name;
    std::vector<LayoutItem> items;
    float size;
    AxisSettings axis;
    std::vector<LayoutSlot> expected;
};

void ExpectSlots(const std::vector<LayoutSlot>& got, const SlotCase& c) {
    // ASSERT leaves this helper when the counts differ, so the loop can't index past the shorter
    // list; the calling test goes on with its next case.
    ASSERT_EQ(got.size(), c.expected.size()) << c.name;
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_FLOAT_EQ(got[i].position, c.expected[i].position) << c.name << " child " << i;
        EXPECT_FLOAT_EQ(got[i].size, c.expected[i].size) << c.name << " child " << i;
    }
}

AxisSettings Axis(bool control, bool expand, float alignment, float pad = 10, float spacing = 5) {
    AxisSettings a;
    a.paddingStart = a.paddingEnd = pad;
    a.spacing = spacing;
    a.controlSize = control;
    a.forceExpand = expand;
    a.alignment = alignment;
    return a;
}

// The last field is the size the child has now. It counts when the group doesn't control sizes;
// under control such a child wants nothing.
LayoutItem Current(float size) {
    return {0, 0, 0, size};
}
LayoutItem Wants(float min, float preferred, float flexible = 0) {
    return {min, preferred, flexible, 0};
}

TEST(UiLayoutMath, StackedAxis) {
    // Children of 100 and 50 in 500 leave 325 spare after padding and spacing. Aligned to the
    // middle, the first starts at 10 + 162.5 = 172.5. With control and expansion each child grows
    // by 162.5, to 262.5 and 212.5. Without control those are only cell sizes, and the first child
    // sits inside its cell at 10 + (262.5 - 100) / 2 = 91.25.
    const SlotCase cases[] = {
        {"kept sizes, start",
         {Current(100), Current(50)},
         500,
         Axis(false, false, 0),
         {{10, 100}, {115, 50}}},
        {"kept sizes, middle",
         {Current(100), Current(50)},
         500,
         Axis(false, false, 0.5f),
         {{172.5f, 100}, {277.5f, 50}}},
        {"kept sizes, end", {Current(100), Current(50)}, 500, Axis(false, false, 1), {{335, 100}, {440, 50}}},
        {"controlled and expanded",
         {Wants(0, 100), Wants(0, 50)},
         500,
         Axis(true, true, 0),
         {{10, 262.5f}, {277.5f, 212.5f}}},
        {"one flexible child takes the rest",
         {Wants(0, 100), Wants(0, 50, 1)},
         500,
         Axis(true, false, 0),
         {{10, 100}, {115, 375}}},
        {"too little room: between min and preferred",
         {Wants(20, 100), Wants(20, 100)},
         100,
         Axis(true, false, 0, 0, 0),
         {{0, 50}, {50, 50}}},
        {"below every minimum",
         {Wants(20, 100), Wants(20, 100)},
         10,
         Axis(true, false, 0, 0, 0),
         {{0, 20}, {20, 20}}},
        {"kept sizes in expanded cells",
         {Current(100), Current(50)},
         500,
         Axis(false, true, 0.5f),
         {{91.25f, 100}, {358.75f, 50}}},
        {"no children", {}, 500, Axis(true, true, 0), {}},
    };
    // When room is short, children go the same fraction of the way from minimum to preferred: (100
    // - 40) / (200 - 40) = 0.375, so each gets 20 + 0.375 * 80 = 50. With less room than the
    // minimums they keep 20 each and run past the end.
    for (const SlotCase& c : cases) ExpectSlots(LayoutMath::Stack(c.items, c.size, c.axis), c);
}

TEST(UiLayoutMath, CrossAxis) {
    // Each child is placed on its own in 300 - 20 = 280. A preferred 100 in the middle starts at
    // 10 + 90 = 100. A minimum of 400 beats both the preferred size and the room, so that child
    // overflows.
    const SlotCase cases[] = {
        {"controlled and expanded", {Wants(0, 100)}, 300, Axis(true, true, 0), {{10, 280}}},
        {"controlled, preferred, centred", {Wants(0, 100)}, 300, Axis(true, false, 0.5f), {{100, 100}}},
        {"kept size, end", {Current(60)}, 300, Axis(false, false, 1), {{230, 60}}},
        {"minimum beyond the room", {Wants(400, 100, 1)}, 300, Axis(true, false, 0), {{10, 400}}},
    };
    for (const SlotCase& c : cases) ExpectSlots(LayoutMath::Cross(c.items, c.size, c.axis), c);
}

TEST(UiLayoutMath, PreferredSizesForContentFitting) {
    const std::vector<LayoutItem> items = {Wants(10, 100), Wants(30, 20), Current(70)};
    const AxisTotals stack = LayoutMath::StackTotals(items, Axis(true, false, 0));
    EXPECT_FLOAT_EQ(stack.min, 20 + 10 + 30 + 0 + 10);
    // The second child's preferred size of 20 is below its minimum of 30, so 30 counts.
    EXPECT_FLOAT_EQ(stack.preferred, 20 + 100 + 30 + 0 + 10);
    const AxisTotals kept = LayoutMath::StackTotals(items, Axis(false, false, 0));
    EXPECT_FLOAT_EQ(kept.preferred, 20 + 0 + 0 + 70 + 10);
    const AxisTotals cross = LayoutMath::CrossTotals(items, Axis(true, false, 0));
    // Across the axis the largest child decides, not the sum, and spacing plays no part.
    EXPECT_FLOAT_EQ(cross.preferred, 20 + 100);
    EXPECT_FLOAT_EQ(cross.min, 20 + 30);
}

TEST(UiLayoutMath, GridCells) {
    struct Case {
        std::string name;
        GridSettings grid;
        std::vector<GridCell> expected;
    };
    GridSettings base;
    base.cellWidth = 100, base.cellHeight = 50, base.spacingX = 10, base.spacingY = 10;
    GridSettings upperRight = base, lowerLeft = base, vertical = base, centred = base;
    upperRight.startCorner = GridCorner::UpperRight;
    lowerLeft.startCorner = GridCorner::LowerLeft;
    vertical.startAxis = GridAxis::Vertical;
    vertical.constraint = GridConstraint::FixedColumnCount;
    vertical.constraintCount = 2;
    centred.alignX = centred.alignY = 0.5f;
    // Three columns fit in 400, as they take 320 and a fourth would need 430. The start corner
    // mirrors the order within that block. With two fixed columns five cells need three rows, so
    // filling by columns puts three cells in the first. The centred block starts at (400 - 320) /
    // 2 = 40 and (400 - 110) / 2 = 145.
    const Case cases[] = {
        {"rows from the upper left", base, {{0, 0}, {110, 0}, {220, 0}, {0, 60}, {110, 60}}},
        {"from the upper right", upperRight, {{220, 0}, {110, 0}, {0, 0}, {220, 60}, {110, 60}}},
        {"from the lower left", lowerLeft, {{0, 60}, {110, 60}, {220, 60}, {0, 0}, {110, 0}}},
        {"columns first, two columns", vertical, {{0, 0}, {0, 60}, {0, 120}, {110, 0}, {110, 60}}},
        {"centred block", centred, {{40, 145}, {150, 145}, {260, 145}, {40, 205}, {150, 205}}},
    };
    for (const Case& c : cases) {
        const std::vector<GridCell> cells = LayoutMath::Grid(5, 400, 400, c.grid);
        ASSERT_EQ(cells.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < cells.size(); ++i) {
            EXPECT_FLOAT_EQ(cells[i].x, c.expected[i].x) << c.name << " cell " << i;
            EXPECT_FLOAT_EQ(cells[i].y, c.expected[i].y) << c.name << " cell " << i;
        }
    }
    EXPECT_FLOAT_EQ(LayoutMath::GridPreferredWidth(5, base), 320);
    EXPECT_FLOAT_EQ(LayoutMath::GridPreferredHeight(5, 400, base), 110);
    EXPECT_FLOAT_EQ(LayoutMath::GridPreferredWidth(5, vertical), 210);
    EXPECT_FLOAT_EQ(LayoutMath::GridPreferredHeight(5, 400, vertical), 170);
    EXPECT_TRUE(LayoutMath::Grid(0, 400, 400, base).empty());
}

TEST(UiLayoutMath, ListWindowShowsExactlyTheOverlappingRows) {
    ListWindow w;
    w.count = 1000;
    w.itemSize = 100;
    w.spacing = 10;
    w.padStart = w.padEnd = 20;
    EXPECT_FLOAT_EQ(w.ContentSize(), 110030);
    EXPECT_FLOAT_EQ(w.MaxOffset(300), 109730);
    struct Case {
        float offset, viewport;
        int extra, first, last;
    };
    // Row i covers 20 + 110 * i to 120 + 110 * i, so a view from 125 to 425 meets rows 1 to 3, the
    // last of them starting at 350. Extra rows stop at row 0: with two extra, 0 to 2 becomes 0 to
    // 4.
    const Case cases[] = {
        {0, 300, 0, 0, 2},          {125, 300, 0, 1, 3},
        {120, 300, 0, 1, 3},  // row 0 ends exactly where the view starts: hidden
        {0, 240, 0, 0, 1},    // row 2 starts exactly where the view ends: hidden
        {109730, 300, 0, 997, 999}, {0, 300, 2, 0, 4},
        {500000, 300, 0, 0, -1},  // scrolled past the end: nothing
        {-1000, 300, 0, 0, -1},   // before the start: nothing
    };
    for (const Case& c : cases) {
        const ListRange r = w.Visible(c.offset, c.viewport, c.extra);
        if (c.last < c.first) {
            EXPECT_TRUE(r.Empty()) << c.offset;
            continue;
        }
        EXPECT_EQ(r.first, c.first) << c.offset;
        EXPECT_EQ(r.last, c.last) << c.offset;
    }
    // Row 500 starts at 55020, and the offset leaves the start padding of 20 above it. Row 999
    // would need 109890, so it is held to the largest offset.
    EXPECT_FLOAT_EQ(w.OffsetFor(500, 300), 55000);
    EXPECT_FLOAT_EQ(w.OffsetFor(999, 300), 109730);
    ListWindow empty;
    EXPECT_TRUE(empty.Visible(0, 300).Empty());
    EXPECT_FLOAT_EQ(empty.MaxOffset(300), 0);
}

}  // namespace
}  // namespace tt
