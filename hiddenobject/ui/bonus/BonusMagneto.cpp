/*
 * Decides whether the magnet may be used now and leaves the pull itself to the level entity.
 */
#include "hiddenobject/ui/bonus/BonusMagneto.h"

#include <algorithm>

#include "hiddenobject/model/HiddenGameEntity.h"
#include "hiddenobject/ui/bonus/IBonusSlotRow.h"
#include "hiddenobject/world/HiddenLocationObject.h"
#include "hiddenobject/world/Location.h"
#include "hiddenobject/world/LocationObjects.h"

namespace tt {

bool BonusMagneto::CanActivateBonus() {
    const Location* current = CurrentLocation();
    const IBonusSlotRow* row = SlotRow();
    const LocationObjects* objects = current ? current->GetLocationObjects() : nullptr;
    // The row is tested before the objects are scanned, so an unsettled or full row refuses
    // without looking at the location.
    if (!hiddenEntity || !objects || !row || !row->IsSettled() || row->FreeSlots() == 0) return false;
    return std::any_of(objects->Objects().begin(), objects->Objects().end(),
                       [&](const HiddenLocationObject* o) { return objects->CheckInCanGoalAdd(*o); });
}

// Uses hiddenEntity unchecked, so CanActivateBonus must have returned true first.
void BonusMagneto::Activate() {
    hiddenEntity->Magneto3Objects();
}

}  // namespace tt
