#include "hiddenobject/ui/bonus/BonusReturnSlot.h"

#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/bonus/IBonusSlotRow.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"

namespace tt {

bool BonusReturnSlot::CanActivateBonus() {
    const Location* current = CurrentLocation();
    const IBonusSlotRow* row = SlotRow();
    return hiddenEntity && current && row && current->IsSelectedStackFill() && hiddenEntity->IsPlacesSlot() &&
           row->IsSettled();
}

void BonusReturnSlot::Activate() {
    Location* current = CurrentLocation();
    const IBonusSlotRow* row = SlotRow();
    // Objects merged away (or sent back by a paid clear) are still on the stack: skip them.
    HiddenLocationObject* object = current->GetLastSelectionObject();
    while (object && !row->HoldsSpawn(object->IDSpawn())) object = current->GetLastSelectionObject();
    if (!object) return;
    hiddenEntity->RestoreObjectSpawn({object->IDSpawn()});
    hiddenEntity->NotifyUpdateGoal();
}

}  // namespace tt
