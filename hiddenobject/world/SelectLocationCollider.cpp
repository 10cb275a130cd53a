/*
 * Binds the collider's single template field, the link to the object that a tap selects.
 */
#include "hiddenobject/world/SelectLocationCollider.h"

#include "engine/templates/FieldTable.h"
#include "hiddenobject/world/SelectLocationObject.h"

namespace tt {

void SelectLocationCollider::Describe(FieldTable<SelectLocationCollider>& t) {
    t.Field("mainLocationObject", &SelectLocationCollider::mainLocationObject);
}

}  // namespace tt
