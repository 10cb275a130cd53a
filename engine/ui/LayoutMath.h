#pragma once
// The arithmetic of layout groups, on one axis at a time, in plain numbers. Positions run from the
// container's start edge (left, or top) inwards; the components turn them into rectangles.
#include <cstdint>
#include <vector>

namespace tt {

// What a child asks for on one axis.
struct LayoutItem {
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;
    float current = 0.0f;  // its size now (kept when the group does not control sizes)
};

struct LayoutSlot {
    float position = 0.0f;  // of the child's start edge, from the container's start edge
    float size = 0.0f;      // the child's size on this axis
};

struct AxisTotals {
    float min = 0.0f, preferred = 0.0f, flexible = 0.0f;
};

struct AxisSettings {
    float paddingStart = 0.0f, paddingEnd = 0.0f;
    float spacing = 0.0f;
    bool controlSize = false;  // the group sets the children's sizes
    bool forceExpand = false;  // children take the spare space
    float alignment = 0.0f;    // 0 start, 0.5 middle, 1 end
};

enum class GridCorner : std::uint8_t { UpperLeft, UpperRight, LowerLeft, LowerRight };
enum class GridAxis : std::uint8_t { Horizontal, Vertical };
enum class GridConstraint : std::uint8_t { Flexible, FixedColumnCount, FixedRowCount };

struct GridSettings {
    float padLeft = 0, padRight = 0, padTop = 0, padBottom = 0;
    float cellWidth = 100, cellHeight = 100;
    float spacingX = 0, spacingY = 0;
    GridCorner startCorner = GridCorner::UpperLeft;
    GridAxis startAxis = GridAxis::Horizontal;
    GridConstraint constraint = GridConstraint::Flexible;
    int constraintCount = 2;
    float alignX = 0, alignY = 0;  // 0 start (left/top), 0.5 middle, 1 end
};

struct GridCell {
    float x = 0, y = 0;  // from the container's left and top edges
};

class LayoutMath {
public:
    // The child's sizes as the group sees them.
    static LayoutItem Effective(const LayoutItem& item, const AxisSettings& axis);
    // Along the axis the children are stacked on.
    static AxisTotals StackTotals(const std::vector<LayoutItem>& items, const AxisSettings& axis);
    static std::vector<LayoutSlot> Stack(const std::vector<LayoutItem>& items, float size,
                                         const AxisSettings& axis);
    // Across it: every child gets the whole inner size, aligned.
    static AxisTotals CrossTotals(const std::vector<LayoutItem>& items, const AxisSettings& axis);
    static std::vector<LayoutSlot> Cross(const std::vector<LayoutItem>& items, float size,
                                         const AxisSettings& axis);

    static std::vector<GridCell> Grid(int count, float width, float height, const GridSettings& grid);
    static float GridPreferredWidth(int count, const GridSettings& grid);
    static float GridPreferredHeight(int count, float width, const GridSettings& grid);
};

}  // namespace tt
