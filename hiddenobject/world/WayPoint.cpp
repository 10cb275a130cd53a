/*
 * Binds a path point's template fields and picks the point that follows it.
 */
#include "hiddenobject/world/WayPoint.h"

#include "engine/templates/FieldTable.h"
#include "gamecore/model/SRandom.h"

namespace tt {

void WayPoint::Describe(FieldTable<WayPoint>& t) {
    t.Field("isMoveOneFrame", &WayPoint::isMoveOneFrame);
    t.Field("nextPoints", &WayPoint::nextPoints);
}

WayPoint* WayPoint::GetNextPoint() const {
    if (nextPoints.empty()) return nullptr;
    if (nextPoints.size() == 1) return nextPoints.front();
    // Range's upper bound must be exclusive: three points give indices 0 to 2.
    return nextPoints[static_cast<std::size_t>(
        SRandom::Range(0, static_cast<std::int32_t>(nextPoints.size())))];
}

}  // namespace tt
