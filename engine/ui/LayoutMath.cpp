/*
 * Computes layout sizes and positions from plain numbers, with no access to objects or state.
 * Stack handles items one after another, Cross the axis across them, and Grid equal cells; each
 * has companions that report the totals a parent needs. Effective applies the group's settings to
 * an item first, so that totals and placement work from the same sizes. Positions count from the
 * start edge, padding included.
 */
#include "engine/ui/LayoutMath.h"

#include <algorithm>
#include <cmath>

namespace tt {

// When the group does not control sizes, the current size serves as both minimum and preferred and
// the item's own flexibility is dropped.
LayoutItem LayoutMath::Effective(const LayoutItem& item, const AxisSettings& axis) {
    LayoutItem e = item;
    if (!axis.controlSize) {
        e.min = e.preferred = item.current;
        e.flexible = 0.0f;
    } else {
        // Preferred is raised to the minimum, so that later blending between the two never runs
        // backwards.
        e.preferred = std::max(item.min, item.preferred);
    }
    // Comes last so that forced expansion also reaches items whose flexibility was just cleared.
    if (axis.forceExpand) e.flexible = std::max(e.flexible, 1.0f);
    return e;
}

AxisTotals LayoutMath::StackTotals(const std::vector<LayoutItem>& items, const AxisSettings& axis) {
    AxisTotals t;
    for (const LayoutItem& item : items) {
        const LayoutItem e = Effective(item, axis);
        t.min += e.min;
        t.preferred += e.preferred;
        t.flexible += e.flexible;
    }
    // There is one gap fewer than items. The empty case is separate because size() - 1 is unsigned
    // and would wrap to a huge number.
    const float gaps = items.empty() ? 0.0f : axis.spacing * static_cast<float>(items.size() - 1);
    const float pad = axis.paddingStart + axis.paddingEnd;
    t.min += gaps + pad;
    t.preferred += gaps + pad;
    return t;
}

// Items first grow together from minimum to preferred, and any space beyond that goes to the
// flexible ones by weight.
std::vector<LayoutSlot> LayoutMath::Stack(const std::vector<LayoutItem>& items, float size,
                                          const AxisSettings& axis) {
    const AxisTotals totals = StackTotals(items, axis);
    float pos = axis.paddingStart;
    float perFlexible = 0.0f;
    const float surplus = size - totals.preferred;
    if (surplus > 0.0f) {
        // With nobody to take the surplus, the whole block is moved by the alignment instead: 0
        // leaves it at the start, 0.5 centres it.
        if (totals.flexible == 0.0f) {
            const float inner = size - axis.paddingStart - axis.paddingEnd;
            const float content = totals.preferred - axis.paddingStart - axis.paddingEnd;
            pos = axis.paddingStart + (inner - content) * axis.alignment;
        } else {
            // A size of 300 with two items preferring 100 each leaves 100. With weights 1 and 3
            // each unit is worth 25, so the cells become 125 and 175.
            perFlexible = surplus / totals.flexible;
        }
    }
    // The share of the way from minimum to preferred that fits: totals of 100 and 200 in a size of
    // 150 give 0.5. Equal totals would divide by zero, and there 0 is right because the sizes are
    // the same anyway.
    float minToPreferred = 0.0f;
    if (totals.min != totals.preferred)
        minToPreferred = std::clamp((size - totals.min) / (totals.preferred - totals.min), 0.0f, 1.0f);
    std::vector<LayoutSlot> slots;
    slots.reserve(items.size());
    for (const LayoutItem& item : items) {
        const LayoutItem e = Effective(item, axis);
        const float cell = e.min + (e.preferred - e.min) * minToPreferred + e.flexible * perFlexible;
        if (axis.controlSize) {
            slots.push_back({pos, cell});
        } else {
            // The item keeps its own size, and the alignment decides where it sits in a cell that
            // expansion made larger.
            slots.push_back({pos + (cell - item.current) * axis.alignment, item.current});
        }
        // Advances by the cell, not by the item's size, so the spare room stays around the item.
        pos += cell + axis.spacing;
    }
    return slots;
}

// Across the stack the items share the same space, so the largest counts rather than the sum, and
// spacing plays no part.
AxisTotals LayoutMath::CrossTotals(const std::vector<LayoutItem>& items, const AxisSettings& axis) {
    AxisTotals t;
    for (const LayoutItem& item : items) {
        const LayoutItem e = Effective(item, axis);
        t.min = std::max(t.min, e.min);
        t.preferred = std::max(t.preferred, e.preferred);
        t.flexible = std::max(t.flexible, e.flexible);
    }
    const float pad = axis.paddingStart + axis.paddingEnd;
    t.min += pad;
    t.preferred += pad;
    return t;
}

std::vector<LayoutSlot> LayoutMath::Cross(const std::vector<LayoutItem>& items, float size,
                                          const AxisSettings& axis) {
    const float inner = size - axis.paddingStart - axis.paddingEnd;
    std::vector<LayoutSlot> slots;
    slots.reserve(items.size());
    for (const LayoutItem& item : items) {
        const LayoutItem e = Effective(item, axis);
        // Clamp to the upper bound, then the lower one wins: a child never goes below its minimum.
        const float space = std::max(e.min, std::min(inner, e.flexible > 0.0f ? size : e.preferred));
        // If a minimum exceeds the inner size the difference is negative, and the alignment
        // decides which side overflows: 0 the end, 1 the start, 0.5 both equally.
        const float start = axis.paddingStart + (inner - space) * axis.alignment;
        if (axis.controlSize) {
            slots.push_back({start, space});
        } else {
            slots.push_back({start + (space - item.current) * axis.alignment, item.current});
        }
    }
    return slots;
}

namespace {

// Rounds up, so 7 children in lines of 3 need (7 + 2) / 3 = 3 lines. A divisor of 0 or less
// returns the count itself.
int CeilDiv(int a, int b) {
    return b <= 0 ? a : (a + b - 1) / b;
}

int FlexibleColumns(float width, const GridSettings& g) {
    // One spacing is added because n cells have only n - 1 gaps: a width of 320 with cells of 100
    // and gaps of 10 gives 330 / 110 = 3. The small addition keeps an exact fit from being rounded
    // down a column, and at least one column is always returned.
    return std::max(1, static_cast<int>(std::floor((width - g.padLeft - g.padRight + g.spacingX + 0.001f) /
                                                   (g.cellWidth + g.spacingX))));
}

}  // namespace

std::vector<GridCell> LayoutMath::Grid(int count, float width, float height, const GridSettings& g) {
    std::vector<GridCell> cells;
    if (count <= 0) return cells;
    int columns = 1, rows = 1;
    // A count below 1 is treated as 1, which also keeps the divisions below valid.
    const int fixed = std::max(1, g.constraintCount);
    switch (g.constraint) {
        case GridConstraint::FixedColumnCount:
            columns = fixed;
            rows = CeilDiv(count, columns);
            break;
        case GridConstraint::FixedRowCount:
            rows = fixed;
            columns = CeilDiv(count, rows);
            break;
        case GridConstraint::Flexible:
            columns = FlexibleColumns(width, g);
            rows = std::max(
                1, static_cast<int>(std::floor((height - g.padTop - g.padBottom + g.spacingY + 0.001f) /
                                               (g.cellHeight + g.spacingY))));
            break;
    }
    // perLine is how many cells are filled before the next line starts. usedX and usedY limit the
    // block to what the children occupy, so two children in five columns are aligned as two cells,
    // not five.
    int perLine = 0, usedX = 0, usedY = 0;
    if (g.startAxis == GridAxis::Horizontal) {
        perLine = columns;
        usedX = std::clamp(columns, 1, count);
        usedY = std::clamp(rows, 1, CeilDiv(count, perLine));
    } else {
        perLine = rows;
        usedY = std::clamp(rows, 1, count);
        usedX = std::clamp(columns, 1, CeilDiv(count, perLine));
    }
    const float needW = static_cast<float>(usedX) * g.cellWidth + static_cast<float>(usedX - 1) * g.spacingX;
    const float needH = static_cast<float>(usedY) * g.cellHeight + static_cast<float>(usedY - 1) * g.spacingY;
    // The free space is shared out by the alignment; it is negative when the block is larger than
    // the group, which then overflows.
    const float startX = g.padLeft + (width - g.padLeft - g.padRight - needW) * g.alignX;
    const float startY = g.padTop + (height - g.padTop - g.padBottom - needH) * g.alignY;
    const bool fromRight = g.startCorner == GridCorner::UpperRight || g.startCorner == GridCorner::LowerRight;
    const bool fromBottom = g.startCorner == GridCorner::LowerLeft || g.startCorner == GridCorner::LowerRight;
    cells.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        int cx = 0, cy = 0;
        if (g.startAxis == GridAxis::Horizontal) {
            cx = i % perLine, cy = i / perLine;
        } else {
            cx = i / perLine, cy = i % perLine;
        }
        // Mirrors the index within the used block: with three used columns, column 0 becomes 2.
        // The block stays where the alignment put it, and only the filling order turns round.
        if (fromRight) cx = usedX - 1 - cx;
        if (fromBottom) cy = usedY - 1 - cy;
        cells.push_back({startX + (g.cellWidth + g.spacingX) * static_cast<float>(cx),
                         startY + (g.cellHeight + g.spacingY) * static_cast<float>(cy)});
    }
    return cells;
}

float LayoutMath::GridPreferredWidth(int count, const GridSettings& g) {
    int columns = 1;
    switch (g.constraint) {
        case GridConstraint::FixedColumnCount:
            columns = std::max(1, g.constraintCount);
            break;
        case GridConstraint::FixedRowCount:
            columns = CeilDiv(count, std::max(1, g.constraintCount));
            break;
        case GridConstraint::Flexible:
            // The width is not known yet, so a roughly square grid is assumed: 10 children ask for
            // 4 columns.
            columns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(std::max(count, 1)))));
            break;
    }
    columns = std::max(columns, 1);
    // Every column brings a spacing and the last one is taken off again: three cells of 100 with
    // gaps of 10 need 330 - 10 = 320, plus padding.
    return g.padLeft + g.padRight + (g.cellWidth + g.spacingX) * static_cast<float>(columns) - g.spacingX;
}

float LayoutMath::GridPreferredHeight(int count, float width, const GridSettings& g) {
    int rows = 1;
    switch (g.constraint) {
        case GridConstraint::FixedColumnCount:
            rows = CeilDiv(count, std::max(1, g.constraintCount));
            break;
        case GridConstraint::FixedRowCount:
            rows = std::max(1, g.constraintCount);
            break;
        case GridConstraint::Flexible:
            // Uses the same column count as Grid, so the height asked for matches the rows the
            // children will fill at this width.
            rows = CeilDiv(count, FlexibleColumns(width, g));
            break;
    }
    // An empty grid still asks for one row, just as the preferred width asks for at least one
    // column.
    rows = std::max(rows, 1);
    return g.padTop + g.padBottom + (g.cellHeight + g.spacingY) * static_cast<float>(rows) - g.spacingY;
}

}  // namespace tt
