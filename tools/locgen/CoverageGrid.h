#pragma once
// Which object is seen at each small cell of the location, drawing objects back to front.
// Lets the generator keep every hidden object partly visible however the piles overlap.
#include <vector>

#include "tools/locgen/Geometry.h"

namespace tt::locgen {

class CoverageGrid {
public:
    // Covers `area` with square cells of `cell` world units.
    CoverageGrid(Box area, float cell);

    // The cells whose centre lies inside the polygon.
    std::vector<int> Cells(const Polygon& polygon) const;

    // How many of each owner's currently visible cells the cells would cover (owner -> count).
    std::vector<int> WouldCover(const std::vector<int>& cells, int owners) const;

    // Draws `owner` on top at these cells.
    void Paint(const std::vector<int>& cells, int owner);

    int VisibleCells(int owner) const;
    float Cell() const { return cell_; }

private:
    Box area_;
    float cell_;
    int columns_, rows_;
    std::vector<int> top_;      // owner seen at each cell, -1 none
    std::vector<int> visible_;  // visible cells per owner
};

}  // namespace tt::locgen
