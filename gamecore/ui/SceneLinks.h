#pragma once
// Two small scene components: objects switched on and off with this one, and components that
// exist only while a scene is being built.
#include <vector>

#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class ComponentRegistry;
class GameObject;

// Switching this object on switches every linked object on; switching this object itself off
// (not merely a parent of it) switches them off.
class MultiObject : public Component {
public:
    static void Describe(FieldTable<MultiObject>& table);
    std::vector<GameObject*> linkedObjects;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

// Lists components wanted only while a scene is authored. In the running game it removes itself
// when it wakes; ProcessRemove removes the listed components and itself (at the end of the frame,
// as every removal).
class RemoveComponentsAfterBuild : public Component {
public:
    static void Describe(FieldTable<RemoveComponentsAfterBuild>& table);
    std::vector<Component*> componentRemove;

    void ProcessRemove();

protected:
    void Awake() override;
};

void RegisterSceneLinkComponents(ComponentRegistry& registry);

}  // namespace tt
