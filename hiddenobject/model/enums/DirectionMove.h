#pragma once

namespace tt {

// Walking direction of a moving hidden object.
enum class DirectionMove : int { none = 0, UpRight = 1, DownRight = 2, DownLeft = 3, UpLeft = 4 };

}  // namespace tt
