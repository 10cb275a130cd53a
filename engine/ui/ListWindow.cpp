/*
 * Works out list positions from the row count, row size, spacing and padding, without touching any
 * row objects.
 */
#include "engine/ui/ListWindow.h"

#include <algorithm>
#include <cmath>

namespace tt {

float ListWindow::ContentSize() const {
    const int n = std::max(count, 0);
    return padStart + padEnd +
           (n > 0 ? static_cast<float>(n) * itemSize + static_cast<float>(n - 1) * spacing : 0.0f);
}

float ListWindow::MaxOffset(float viewport) const {
    return std::max(0.0f, ContentSize() - viewport);
}

ListRange ListWindow::Visible(float offset, float viewport, int extra) const {
    ListRange range;
    if (count <= 0 || Step() <= 0.0f || viewport <= 0.0f) return range;
    // Row i spans [start_i, start_i + itemSize); it shows when it ends after `offset` and starts before the
    // end.
    const float step = Step();
    // With 100-unit rows, spacing 10, no padding, offset 100 and viewport 220, first is floor(0 /
    // 110) + 1 = 1, since row 0 ends exactly at 100, and last is ceil(320 / 110) - 1 = 2.
    int first = static_cast<int>(std::floor((offset - padStart - itemSize) / step)) + 1;
    int last = static_cast<int>(std::ceil((offset + viewport - padStart) / step)) - 1;
    first = std::max(0, first - std::max(extra, 0));
    last = std::min(count - 1, last + std::max(extra, 0));
    if (first > last) return range;
    range.first = first;
    range.last = last;
    return range;
}

float ListWindow::OffsetFor(int index, float viewport) const {
    index = std::clamp(index, 0, std::max(count - 1, 0));
    // Taking off the start padding makes row 0 give offset 0.
    return std::clamp(ItemStart(index) - padStart, 0.0f, MaxOffset(viewport));
}

}  // namespace tt
