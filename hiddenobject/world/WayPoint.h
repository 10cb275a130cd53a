#pragma once
// A point of a walking object's path.
#include <vector>

#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;

class WayPoint : public Component {
public:
    static void Describe(FieldTable<WayPoint>& table);

    // Jump onto this point at once instead of walking to it.
    bool isMoveOneFrame = false;
    std::vector<WayPoint*> nextPoints;

    // The only successor, a uniformly random one of several, or null at the end of the path.
    WayPoint* GetNextPoint() const;
};

}  // namespace tt
