/*
 * Rasterises polygons onto square cells and remembers, for each cell, the owner painted last. A
 * caller turns an outline into cell indices, may ask how much those cells would hide, and then
 * paints them. Painting has to go back to front, because a later owner replaces the one before it.
 */
#include "tools/locgen/CoverageGrid.h"

#include <algorithm>
#include <cmath>

namespace tt::locgen {

CoverageGrid::CoverageGrid(Box area, float cell) : area_(area), cell_(cell) {
    columns_ = std::max(1, static_cast<int>(std::ceil((area.x1 - area.x0) / cell)));
    rows_ = std::max(1, static_cast<int>(std::ceil((area.y1 - area.y0) / cell)));
    top_.assign(static_cast<size_t>(columns_) * static_cast<size_t>(rows_), -1);
}

std::vector<int> CoverageGrid::Cells(const Polygon& polygon) const {
    std::vector<int> cells;
    if (polygon.size() < 3) return cells;
    const Box b = BoundsOf(polygon);
    // Rows are clamped to the grid, so a polygon wholly above or below the area leaves r0 > r1 and
    // yields no cells.
    const int r0 = std::max(0, static_cast<int>(std::floor((b.y0 - area_.y0) / cell_)));
    const int r1 = std::min(rows_ - 1, static_cast<int>(std::floor((b.y1 - area_.y0) / cell_)));
    std::vector<float> xs;
    for (int r = r0; r <= r1; ++r) {
        const float y = area_.y0 + (static_cast<float>(r) + 0.5f) * cell_;
        xs.clear();
        for (size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
            const Point& a = polygon[i];
            const Point& c = polygon[j];
            // This half-open test keeps crossings paired when a vertex lies on the scan line, and
            // it skips horizontal edges, so the division never meets zero.
            if ((a.y > y) != (c.y > y)) xs.push_back(a.x + (y - a.y) * (c.x - a.x) / (c.y - a.y));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Cells whose centre x lies within [xs[k], xs[k + 1]].
            const int c0 = std::max(0, static_cast<int>(std::ceil((xs[k] - area_.x0) / cell_ - 0.5f)));
            // With area_.x0 = 0 and cell_ = 0.1, a span from 0.12 to 0.38 gives c0 = 1 and c1 = 3
            // (centres 0.15 to 0.35). A span that falls between two centres gives c1 < c0 and adds
            // nothing.
            const int c1 =
                std::min(columns_ - 1, static_cast<int>(std::floor((xs[k + 1] - area_.x0) / cell_ - 0.5f)));
            for (int c = c0; c <= c1; ++c) cells.push_back(r * columns_ + c);
        }
    }
    return cells;
}

std::vector<int> CoverageGrid::WouldCover(const std::vector<int>& cells, int owners) const {
    std::vector<int> covered(static_cast<size_t>(owners), 0);
    for (int cell : cells) {
        const int owner = top_[static_cast<size_t>(cell)];
        if (owner >= 0 && owner < owners) ++covered[static_cast<size_t>(owner)];
    }
    return covered;
}

// Keeps visible_[k] equal to the number of cells whose top_ is k, so both must change together.
// `owner` must not be negative.
void CoverageGrid::Paint(const std::vector<int>& cells, int owner) {
    if (owner >= static_cast<int>(visible_.size())) visible_.resize(static_cast<size_t>(owner) + 1, 0);
    for (int cell : cells) {
        int& top = top_[static_cast<size_t>(cell)];
        const int previous = top;
        if (previous == owner) continue;
        if (previous >= 0) --visible_[static_cast<size_t>(previous)];
        top = owner;
        ++visible_[static_cast<size_t>(owner)];
    }
}

int CoverageGrid::VisibleCells(int owner) const {
    return owner >= 0 && owner < static_cast<int>(visible_.size()) ? visible_[static_cast<size_t>(owner)] : 0;
}

}  // namespace tt::locgen
