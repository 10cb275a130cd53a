/*
 * Switches the object at once and reports no time, so these actions never lengthen a page; a
 * missing object is skipped.
 */
#include "gamecore/screensystem/pages/actions/ChangeObjectActive.h"

#include "engine/core/GameObject.h"
#include "gamecore/screensystem/pages/actions/PageActionFields.h"

namespace tt {

void ChangeObjectActive::Describe(FieldTable<ChangeObjectActive>& t) {
    t.Field("sceneObject", &ChangeObjectActive::sceneObject);
    t.Field("isActive", &ChangeObjectActive::isActive);
}

float ChangeObjectActive::DoAction(const std::function<bool()>&) {
    if (sceneObject) sceneObject->SetActive(isActive);
    return 0;
}

}  // namespace tt
