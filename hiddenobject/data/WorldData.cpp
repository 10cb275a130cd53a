/*
 * Finds the pair of neighbouring checkpoints around a level by scanning upward, and gives access
 * to the last checkpoint.
 */
#include "hiddenobject/data/WorldData.h"

#include <stdexcept>

namespace tt {

std::pair<CheckPointWorld, CheckPointWorld> WorldData::GetCheckpoint(int level) const {
    for (std::size_t k = 1; k < checkPoints.size(); ++k) {
        const CheckPointWorld& previous = checkPoints[k - 1];
        const CheckPointWorld& next = checkPoints[k];
        // With checkpoints at 0, 5 and 10, level 5 fails 5 < 5 and lands in (5, 10), as does level
        // 10.
        const bool below = k == 1 ? level < next.level : level <= next.level;
        if (previous.level <= level && below) return {previous, next};
    }
    return {CheckPointWorld{}, CheckPointWorld{}};
}

const CheckPointWorld& WorldData::GetLastCheckpoint() const {
    if (checkPoints.empty()) throw std::out_of_range("World \"" + keyName + "\" has no checkpoint");
    return checkPoints.back();
}

}  // namespace tt
