#pragma once
#include <vector>

#include "hiddenobject/data/DirectionMoveDescribe.h"

namespace tt {

struct MoveOffset {
    float x = 0;
    float y = 0;
};

// How the hidden objects listed in `origins` (by object id) walk toward each diagonal.
struct MoveObject {
    std::vector<int> origins;  // object ids of the hidden-object templates this applies to
    DirectionMoveDescribe leftDown, rightDown, leftUp, rightUp;
    MoveOffset offsetLeftDown, offsetRightDown, offsetLeftUp, offsetRightUp;
};

}  // namespace tt
