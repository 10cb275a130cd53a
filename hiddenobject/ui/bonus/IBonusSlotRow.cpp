/*
 * Answers the boosters' questions about the slot row, asking Row() again on each call and keeping
 * nothing between calls.
 */
#include "hiddenobject/ui/bonus/IBonusSlotRow.h"

#include <algorithm>

namespace tt {

// Empty slots count as settled, so a row without objects passes; a caller that needs an object
// must test for it separately.
bool IBonusSlotRow::IsSettled() const {
    if (IsSlotUpdateBusy()) return false;
    const std::vector<SlotContent> row = Row();
    return std::all_of(row.begin(), row.end(), [](const SlotContent& s) { return s.Empty() || s.landed; });
}

int IBonusSlotRow::FreeSlots() const {
    const std::vector<SlotContent> row = Row();
    return static_cast<int>(row.size()) - slot_row::Occupied(row);
}

bool IBonusSlotRow::HoldsSpawn(int idSpawn) const {
    const std::vector<SlotContent> row = Row();
    // An empty slot is skipped whatever number its idSpawn still has.
    return std::any_of(row.begin(), row.end(),
                       [&](const SlotContent& s) { return !s.Empty() && s.idSpawn == idSpawn; });
}

}  // namespace tt
