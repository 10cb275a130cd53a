/*
 * Binds the four selection flags to their template names; onSelect is not among them, so listeners
 * subscribe in code.
 */
#include "hiddenobject/world/SelectLocationObject.h"

#include "engine/templates/FieldTable.h"

namespace tt {

void SelectLocationObject::Describe(FieldTable<SelectLocationObject>& t) {
    t.Field("isMovable", &SelectLocationObject::isMovable);
    t.Field("isLockSecondSelect", &SelectLocationObject::isLockSecondSelect);
    t.Field("isForceSelect", &SelectLocationObject::isForceSelect);
    t.Field("isBreakNextSelect", &SelectLocationObject::isBreakNextSelect);
}

}  // namespace tt
