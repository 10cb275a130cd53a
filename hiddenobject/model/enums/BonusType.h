#pragma once

namespace tt {

// Booster kinds; the numbers are the booster identifiers of the data and the saves.
enum class BonusType : int { none = 0, Magneto = 1, ReturnSlot = 2, Compass = 3, FreezeTime = 4 };

}  // namespace tt
