#include "hiddenobject/ui/bonus/BonusReturnSlot.h"

#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/bonus/IBonusSlotRow.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"

namespace tt {

bool BonusReturnSlot::CanActivateBonus() {
    const Location* location = CurrentLocation();
    const IBonusSlotRow* row = SlotRow();
    return hiddenEntity && location && row && location->IsSelectedStackFill() &&
           hiddenEntity->IsPlacesSlot() && row->IsSettled();
}

void BonusReturnSlot::Activate() {
    Location* location = CurrentLocation();
    const IBonusSlotRow* row = SlotRow();
    // Objects merged away (or sent back by a paid clear) are still on the stack: skip them.
    HiddenLocationObject* object = location->GetLastSelectionObject();
    while (object && !row->HoldsSpawn(object->IDSpawn())) object = location->GetLastSelectionObject();
    if (!object) return;
    hiddenEntity->RestoreObjectSpawn({object->IDSpawn()});
    hiddenEntity->NotifyUpdateGoal();
}

}  // namespace tt
