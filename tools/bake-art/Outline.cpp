/*
 * Traces a polygon around the visible part of an alpha mask. TraceOutline grows the visible pixels
 * by a margin until they join into one piece or the allowed bridge is used up, fills the holes of
 * the largest piece, walks its edge and simplifies the corners until they fit the point limit.
 * SignedArea2 and ContainsPoint work on a given polygon, apart from the tracing. Traced points are
 * pixel corners with y down, so pixel (x, y) spans x to x + 1 and y to y + 1.
 */
#include "tools/bake-art/Outline.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "tools/bake-art/Grid.h"

namespace tt::art {
namespace {

using Mask = std::vector<std::uint8_t>;

// Chamfer (3-4) distance from every pixel to the nearest visible one, in thirds of a pixel.
std::vector<int> DistanceToVisible(const Mask& visible, int w, int h) {
    // A quarter of the int range, so adding 3 or 4 cannot overflow.
    const int far = std::numeric_limits<int>::max() / 4;
    std::vector<int> d(GridSize(w, h));
    for (size_t i = 0; i < d.size(); ++i) d[i] = visible[i] ? 0 : far;
    auto at = [&](int x, int y) -> int {
        return (x < 0 || y < 0 || x >= w || y >= h) ? far : d[GridIndex(x, y, w)];
    };
    // The first sweep carries distances from the left and above, the second from the right and
    // below. A straight step costs 3 and a diagonal one 4, so a pixel 2 across and 1 down from the
    // only visible one gets 3 + 4 = 7.
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int& v = d[GridIndex(x, y, w)];
            v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4, at(x + 1, y - 1) + 4});
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            int& v = d[GridIndex(x, y, w)];
            v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4, at(x - 1, y + 1) + 4});
        }
    }
    return d;
}

// Labels 4-connected pieces; returns the number of pieces and fills `labels` (0 = outside).
int LabelPieces(const Mask& mask, int w, int h, std::vector<int>& labels) {
    labels.assign(mask.size(), 0);
    int count = 0;
    // An explicit stack instead of recursion, so a large piece cannot exhaust the call stack.
    std::vector<size_t> stack;
    const size_t width = static_cast<size_t>(w);
    for (size_t start = 0; start < mask.size(); ++start) {
        if (!mask[start] || labels[start]) continue;
        ++count;
        labels[start] = count;
        stack.push_back(start);
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
            const int next[4][2] = {{x + 1, y}, {x - 1, y}, {x, y + 1}, {x, y - 1}};
            for (const auto& n : next) {
                if (n[0] < 0 || n[1] < 0 || n[0] >= w || n[1] >= h) continue;
                const size_t j = GridIndex(n[0], n[1], w);
                if (mask[j] && !labels[j]) {
                    // Labelled when pushed, not when popped, so a pixel enters the stack only
                    // once.
                    labels[j] = count;
                    stack.push_back(j);
                }
            }
        }
    }
    return count;
}

// Keeps one piece and fills its holes: whatever the outside (8-connected) cannot reach is inside.
Mask SolidPiece(const std::vector<int>& labels, int label, int w, int h) {
    Mask outside(labels.size(), 0);
    std::vector<size_t> stack;
    auto push = [&](int x, int y) {
        const size_t i = GridIndex(x, y, w);
        if (labels[i] != label && !outside[i]) {
            outside[i] = 1;
            stack.push_back(i);
        }
    };
    // Starts from all four borders, as the piece may cut the outside into separate parts.
    for (int x = 0; x < w; ++x) push(x, 0), push(x, h - 1);
    for (int y = 0; y < h; ++y) push(0, y), push(w - 1, y);
    const size_t width = static_cast<size_t>(w);
    while (!stack.empty()) {
        const size_t i = stack.back();
        stack.pop_back();
        const int x = static_cast<int>(i % width), y = static_cast<int>(i / width);
        // Eight neighbours here against four in LabelPieces: the outside slips through diagonal
        // gaps of the piece, so only what the piece encloses without such a gap is filled.
        for (int dy = -1; dy <= 1; ++dy) {
            for (int dx = -1; dx <= 1; ++dx) {
                const int nx = x + dx, ny = y + dy;
                if (nx >= 0 && ny >= 0 && nx < w && ny < h) push(nx, ny);
            }
        }
    }
    Mask solid(labels.size());
    for (size_t i = 0; i < solid.size(); ++i) solid[i] = outside[i] ? 0 : 1;
    return solid;
}

// Walks the pixel-edge boundary of a 4-connected solid region, region on the right hand,
// and returns the corners where the walk turns.
std::vector<OutlinePoint> WalkBoundary(const Mask& region, int w, int h) {
    auto in = [&](int x, int y) { return x >= 0 && y >= 0 && x < w && y < h && region[GridIndex(x, y, w)]; };
    int start = -1;
    // Takes the first region pixel in row order. No region pixel lies in a row above it or to its
    // left in its own row, so its top edge, walked east, is a boundary edge and its top-left
    // corner is passed only once per round.
    for (int i = 0; i < w * h && start < 0; ++i) {
        if (region[static_cast<size_t>(i)]) start = i;
    }
    if (start < 0) return {};
    // Directions east, south, west, north (y down); turning right is +1.
    const int dx[4] = {1, 0, -1, 0}, dy[4] = {0, 1, 0, -1};
    // For an edge leaving corner (cx, cy) in direction d: the pixel on its right and on its left.
    auto isBoundary = [&](int cx, int cy, int d) {
        int rx, ry, lx, ly;
        switch (d) {
            case 0:
                rx = cx, ry = cy, lx = cx, ly = cy - 1;
                break;
            case 1:
                rx = cx - 1, ry = cy, lx = cx, ly = cy;
                break;
            case 2:
                rx = cx - 1, ry = cy - 1, lx = cx - 1, ly = cy;
                break;
            default:
                rx = cx, ry = cy - 1, lx = cx - 1, ly = cy - 1;
                break;
        }
        return in(rx, ry) && !in(lx, ly);
    };
    const int sx = start % w, sy = start / w;
    std::vector<OutlinePoint> corners;
    int cx = sx, cy = sy, d = 0;
    corners.push_back({static_cast<float>(cx), static_cast<float>(cy)});
    // A corner has four outgoing edges at most, so this bounds the walk.
    const size_t limit = GridSize(w + 1, h + 1) * 4;
    for (size_t steps = 0; steps < limit; ++steps) {
        cx += dx[d];
        cy += dy[d];
        if (cx == sx && cy == sy) break;
        // Right first keeps to 4-connected pieces at diagonal pinches.
        const int order[3] = {(d + 1) % 4, d, (d + 3) % 4};
        // Turning back is the fallback when none of the other three directions is a boundary edge.
        int next = (d + 2) % 4;
        for (int candidate : order) {
            if (isBoundary(cx, cy, candidate)) {
                next = candidate;
                break;
            }
        }
        // Straight runs add no points: a 3 x 2 block gives 4 corners from 10 unit edges.
        if (next != d) corners.push_back({static_cast<float>(cx), static_cast<float>(cy)});
        d = next;
    }
    return corners;
}

// `t` is the place of the projection along the segment, clamped so that points beyond an end are
// measured to that end. If a and b coincide it is 0, which gives the distance to a.
float DistanceToSegment(const OutlinePoint& p, const OutlinePoint& a, const OutlinePoint& b) {
    const float vx = b.x - a.x, vy = b.y - a.y;
    const float len2 = vx * vx + vy * vy;
    float t = len2 > 0 ? ((p.x - a.x) * vx + (p.y - a.y) * vy) / len2 : 0.0f;
    t = std::clamp(t, 0.0f, 1.0f);
    const float ex = a.x + t * vx - p.x, ey = a.y + t * vy - p.y;
    return std::sqrt(ex * ex + ey * ey);
}

// Douglas-Peucker between two kept points: the point farthest from the chord is kept if it lies
// more than `epsilon` away, and both sides are treated alike. `last` may equal pts.size(); the
// modulo wraps it to point 0, which closes the ring.
void SimplifyChain(const std::vector<OutlinePoint>& pts, size_t first, size_t last, float epsilon,
                   std::vector<char>& keep) {
    if (last <= first + 1) return;
    float best = -1;
    size_t index = first;
    for (size_t i = first + 1; i < last; ++i) {
        const float dist = DistanceToSegment(pts[i], pts[first], pts[last % pts.size()]);
        if (dist > best) best = dist, index = i;
    }
    if (best > epsilon) {
        keep[index] = 1;
        SimplifyChain(pts, first, index, epsilon, keep);
        SimplifyChain(pts, index, last, epsilon, keep);
    }
}

}  // namespace

std::vector<OutlinePoint> SimplifyClosed(const std::vector<OutlinePoint>& polygon, float epsilon) {
    const size_t n = polygon.size();
    if (n <= 3) return polygon;
    // Split the ring at point 0 and the point farthest from it, then simplify both halves.
    size_t far = 0;
    float best = -1;
    for (size_t i = 1; i < n; ++i) {
        const float ddx = polygon[i].x - polygon[0].x, ddy = polygon[i].y - polygon[0].y;
        if (ddx * ddx + ddy * ddy > best) best = ddx * ddx + ddy * ddy, far = i;
    }
    std::vector<char> keep(n, 0);
    keep[0] = keep[far] = 1;
    SimplifyChain(polygon, 0, far, epsilon, keep);
    SimplifyChain(polygon, far, n, epsilon, keep);
    std::vector<OutlinePoint> out;
    for (size_t i = 0; i < n; ++i) {
        if (keep[i]) out.push_back(polygon[i]);
    }
    return out;
}

// Shoelace sum, twice the area. With y down it is positive for a polygon that runs clockwise on
// screen: (0,0), (1,0), (1,1), (0,1) gives 2.
double SignedArea2(const std::vector<OutlinePoint>& polygon) {
    double sum = 0;
    for (size_t i = 0, n = polygon.size(); i < n; ++i) {
        const OutlinePoint& a = polygon[i];
        const OutlinePoint& b = polygon[(i + 1) % n];
        sum += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return sum;
}

// Counts the edges crossed by a ray going right from the point; an odd count means inside. The
// paired a.y > y tests skip horizontal edges, which also keeps the divisor from being zero.
bool ContainsPoint(const std::vector<OutlinePoint>& polygon, float x, float y) {
    bool inside = false;
    for (size_t i = 0, n = polygon.size(), j = n - 1; i < n; j = i++) {
        const OutlinePoint& a = polygon[i];
        const OutlinePoint& b = polygon[j];
        if ((a.y > y) != (b.y > y) && x < (b.x - a.x) * (y - a.y) / (b.y - a.y) + a.x) inside = !inside;
    }
    return inside;
}

std::vector<OutlinePoint> TraceOutline(const std::vector<std::uint8_t>& alpha, int width, int height,
                                       const OutlineOptions& options) {
    const int w = width, h = height;
    // Needs an alpha value for each pixel; shorter input gives an empty outline, as does a picture
    // with nothing visible.
    if (w <= 0 || h <= 0 || alpha.size() < GridSize(w, h)) return {};
    Mask visible(GridSize(w, h));
    bool any = false;
    for (size_t i = 0; i < visible.size(); ++i) {
        visible[i] = alpha[i] >= options.alphaThreshold;
        any = any || visible[i];
    }
    if (!any) return {};

    const std::vector<int> distance = DistanceToVisible(visible, w, h);
    std::vector<int> labels;
    Mask grown(visible.size());
    int margin = std::max(0, options.margin);
    const int maxMargin = std::max(margin, options.maxBridge);
    int pieces = 0;
    for (;; ++margin) {
        // The margin is in pixels, the distance in thirds. Two parts in a row with 4 clear pixels
        // between them join at margin 2, where the gap's distances 3, 6, 6, 3 all pass the limit
        // of 6.
        for (size_t i = 0; i < grown.size(); ++i) grown[i] = distance[i] <= margin * 3;
        pieces = LabelPieces(grown, w, h, labels);
        if (pieces <= 1 || margin >= maxMargin) break;
    }
    std::vector<int> sizes(static_cast<size_t>(pieces) + 1, 0);
    for (int label : labels) ++sizes[static_cast<size_t>(label)];
    // Slot 0 counts the outside, so the search starts at label 1. If pieces are still apart at the
    // largest margin, only the biggest is traced.
    const int largest = static_cast<int>(std::max_element(sizes.begin() + 1, sizes.end()) - sizes.begin());

    const std::vector<OutlinePoint> boundary = WalkBoundary(SolidPiece(labels, largest, w, h), w, h);
    std::vector<OutlinePoint> simple = boundary;
    // Each round simplifies the full boundary again, not the last result, so errors do not pile
    // up. The tolerance grows by a quarter (0.75, 0.94, 1.17 pixels) until the points fit; a
    // boundary already within the limit stays as walked.
    for (float epsilon = 0.75f; simple.size() > static_cast<size_t>(std::max(3, options.maxPoints));
         epsilon *= 1.25f) {
        simple = SimplifyClosed(boundary, epsilon);
    }
    return simple;
}

}  // namespace tt::art
