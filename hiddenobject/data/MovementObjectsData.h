#pragma once
#include <vector>

#include "hiddenobject/data/MoveObject.h"

namespace tt {

// Walk animations of the moving hidden objects.
class MovementObjectsData {
public:
    // The first description whose origins hold this object id, or none.
    const MoveObject* GetMoveObject(int idObject) const;

    std::vector<MoveObject> moveObjects;
};

}  // namespace tt
