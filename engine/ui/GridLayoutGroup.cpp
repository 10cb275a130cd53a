/*
 * Copies a grid group's public fields into the GridSettings that LayoutMath works on, then stores
 * the totals it returns and places the children. The horizontal input step has to come first,
 * because the base class refills children_ there and the later steps only read that list. Each
 * placement call works out the full grid but writes one axis of it.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectTransform.h"

namespace tt {

GridSettings GridLayoutGroup::Settings() const {
    GridSettings g;
    g.padLeft = padding.left, g.padRight = padding.right, g.padTop = padding.top,
    g.padBottom = padding.bottom;
    g.cellWidth = cellSize.x, g.cellHeight = cellSize.y;
    g.spacingX = spacing.x, g.spacingY = spacing.y;
    g.startCorner = startCorner;
    g.startAxis = startAxis;
    g.constraint = constraint;
    g.constraintCount = constraintCount;
    g.alignX = AlignmentOnAxis(0);
    g.alignY = AlignmentOnAxis(1);
    return g;
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const GridSettings g = Settings();
    const int n = static_cast<int>(children_.size());
    totals_[0].preferred = LayoutMath::GridPreferredWidth(n, g);
    // With a fixed column count the width cannot shrink, so minimum equals preferred. Otherwise
    // the group could still manage with a single column.
    totals_[0].min = constraint == GridConstraint::FixedColumnCount
                         ? totals_[0].preferred
                         : padding.left + padding.right + cellSize.x;
    totals_[0].flexible = 0;
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const int n = static_cast<int>(children_.size());
    // Reads the width already placed, since in flexible mode a narrower group has fewer columns
    // and so more rows.
    totals_[1].preferred = LayoutMath::GridPreferredHeight(n, GetRectTransform().Size().x, Settings());
    totals_[1].min = totals_[1].preferred;
    totals_[1].flexible = 0;
}

void GridLayoutGroup::Place(int axis) {
    const Vec2 size = GetRectTransform().Size();
    const std::vector<GridCell> cells =
        LayoutMath::Grid(static_cast<int>(children_.size()), size.x, size.y, Settings());
    for (std::size_t i = 0; i < cells.size(); ++i)
        SetChildAlongAxis(*children_[i], axis, axis == 0 ? cells[i].x : cells[i].y,
                          axis == 0 ? cellSize.x : cellSize.y);
}

}  // namespace tt
