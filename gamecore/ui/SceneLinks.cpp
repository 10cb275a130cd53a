/*
 * Carries a MultiObject's switching over to its linked objects, and strips listed components from
 * a scene along with the component that lists them. Null entries in either list are skipped.
 */
#include "gamecore/ui/SceneLinks.h"

#include "engine/core/GameObject.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void MultiObject::Describe(FieldTable<MultiObject>& t) {
    t.Field("linkedObjects", &MultiObject::linkedObjects);
}

void MultiObject::OnEnable() {
    for (GameObject* linked : linkedObjects)
        if (linked && !linked->IsBeingDestroyed()) linked->SetActive(true);
}

void MultiObject::OnDisable() {
    // A parent going inactive also brings control here, but this object's own flag is still set
    // then, so the links keep their state.
    if (GetGameObject().ActiveSelf()) return;
    for (GameObject* linked : linkedObjects)
        if (linked && !linked->IsBeingDestroyed()) linked->SetActive(false);
}

void RemoveComponentsAfterBuild::Describe(FieldTable<RemoveComponentsAfterBuild>& t) {
    t.Field("componentRemove", &RemoveComponentsAfterBuild::componentRemove);
}

void RemoveComponentsAfterBuild::Awake() {
    Component::Destroy(this);
}

void RemoveComponentsAfterBuild::ProcessRemove() {
    for (Component* component : componentRemove)
        if (component) Component::Destroy(component);
    // Removal waits for the end of the frame, so emptying the list keeps a second call from
    // destroying the same components again.
    componentRemove.clear();
    Component::Destroy(this);
}

void RegisterSceneLinkComponents(ComponentRegistry& registry) {
    registry.Register<MultiObject>("MultiObject");
    registry.Register<RemoveComponentsAfterBuild>("RemoveComponentsAfterBuild");
}

}  // namespace tt
