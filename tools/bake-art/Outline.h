#pragma once
// The tap outline of a sprite: one closed polygon (concave allowed) around its visible pixels.
#include <cstdint>
#include <vector>

namespace tt::art {

struct OutlinePoint {
    float x = 0;
    float y = 0;
    bool operator==(const OutlinePoint&) const = default;
};

struct OutlineOptions {
    int alphaThreshold = 40;  // pixels at or above this alpha count as visible
    int margin = 2;           // the outline stands this many pixels outside the visible pixels
    int maxBridge = 0;        // grow the margin up to this to join separate pieces (0: margin / 0 bridge)
    int maxPoints = 40;       // simplified until it has at most this many points
};

// Traces the outer boundary of the visible pixels of a width x height alpha map (row-major, y down).
// Holes are filled; separate pieces are joined by widening the margin up to maxBridge, and what still
// stands apart from the largest piece is left out. Points are pixel-corner coordinates within
// [0, width] x [0, height]. Gives an empty list when nothing is visible.
std::vector<OutlinePoint> TraceOutline(const std::vector<std::uint8_t>& alpha, int width, int height,
                                       const OutlineOptions& options);

// Douglas-Peucker on a closed polygon: drops points closer than epsilon to the simplified boundary.
std::vector<OutlinePoint> SimplifyClosed(const std::vector<OutlinePoint>& polygon, float epsilon);

// Twice the signed area (positive for counter-clockwise in y-up, i.e. clockwise on screen).
double SignedArea2(const std::vector<OutlinePoint>& polygon);

// Even-odd point-in-polygon test.
bool ContainsPoint(const std::vector<OutlinePoint>& polygon, float x, float y);

}  // namespace tt::art
