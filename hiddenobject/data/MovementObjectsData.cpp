/*
 * Scans the descriptions linearly and returns a pointer into moveObjects, so changing that vector
 * can leave the pointer dangling.
 */
#include "hiddenobject/data/MovementObjectsData.h"

#include <algorithm>

namespace tt {

const MoveObject* MovementObjectsData::GetMoveObject(int idObject) const {
    for (const MoveObject& move : moveObjects) {
        if (std::find(move.origins.begin(), move.origins.end(), idObject) != move.origins.end()) return &move;
    }
    return nullptr;
}

}  // namespace tt
