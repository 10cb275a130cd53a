#include "hiddenobject/ui/league/LeagueRowMove.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace tt {

int LeagueRowMove::PlaceOver(float slot) const {
    const int place = static_cast<int>(std::lround(slot)) + 1;
    return std::clamp(place, std::min(from, to), std::max(from, to));
}

int LeagueRowMove::RowAt(int place, int moving) const {
    if (place == moving) return -1;
    // Climbing: the opponents from `to` down to the moving row still stand one place higher.
    if (to < from && place >= to && place < moving) return place;
    // Dropping: the opponents below the moving row down to `to` still stand one place lower.
    if (to > from && place > moving && place <= to) return place - 2;
    return place - 1;
}

float LeagueRowMove::Duration() const {
    return std::clamp(0.5f + 0.04f * static_cast<float>(std::abs(to - from)), 0.6f, 1.6f);
}

int LeagueRowMove::FirstRow(int place) {
    return std::max(place - 3, 0);
}

float LeagueRowMove::KeepInView(float offset, float rowStart, float rowSize, float margin, float view,
                                float maxOffset) {
    const float lowest = rowStart + rowSize + margin - view;  // the row's bottom edge just in view
    const float highest = rowStart - margin;                  // the row's top edge just in view
    const float kept = std::min(std::max(offset, lowest), highest);
    return std::clamp(kept, 0.0f, std::max(maxOffset, 0.0f));
}

}  // namespace tt
