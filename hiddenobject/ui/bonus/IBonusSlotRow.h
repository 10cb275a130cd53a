#pragma once
// The in-level slot row as the boosters see it. The in-level screen is one (through
// ScreenSlotRow); tests give a row of their own.
#include <vector>

#include "hiddenobject/ui/SlotRow.h"

namespace tt {

class IBonusSlotRow {
public:
    virtual ~IBonusSlotRow() = default;
    // Every slot from left to right, reserved ones included.
    virtual std::vector<SlotContent> Row() const = 0;
    // A slot update (grouping, merge, closing up) is running or waiting.
    virtual bool IsSlotUpdateBusy() const = 0;

    // No update running and every object in the row has landed: the row and its copy in the
    // level flow agree, so a booster may change it.
    bool IsSettled() const;
    int FreeSlots() const;
    bool HoldsSpawn(int idSpawn) const;
};

}  // namespace tt
