#pragma once
// A behaviour attached to a GameObject. The engine calls, in this order:
//   Awake      once, when the component is added to an active object (or when its object first
//              becomes active in the hierarchy);
//   OnEnable   each time it becomes enabled and its object active in the hierarchy;
//   Start      once, in the frame after it was added, before its first Update (and only once it is
//              enabled and active);
//   Update, LateUpdate   every frame while enabled and active; routines run between the two;
//   OnDisable  each time it stops being enabled and active (also just before destruction);
//   OnDestroy  once, at the end of the frame in which it or its object was destroyed.
// Connections() holds the component's event subscriptions and guarded callbacks; they end right after
// OnDestroy (or with the component, when it never awoke).
// A component whose object never became active gets no Awake and no OnDestroy.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace tt {

class Container;
class GameObject;
class Transform;

class Component {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    virtual ~Component();

    GameObject& GetGameObject() const { return *gameObject_; }
    Transform& GetTransform() const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, its object active in the hierarchy, and not being destroyed.
    bool IsActiveAndEnabled() const;
    // True from Destroy (of it or its object) until it is gone at the end of the frame.
    bool IsBeingDestroyed() const { return destroyQueued_; }

    // Starts a routine owned by this component; it runs at once up to its first wait. Refused (with
    // a warning, giving an empty handle) while the object is inactive or being destroyed.
    RoutineHandle StartRoutine(Routine routine);
    // Stops the routine if it belongs to this component and still runs.
    void StopRoutine(const RoutineHandle& handle);
    void StopAllRoutines();

    // Subscriptions and guarded callbacks that end with this component (see ConnectionSet).
    ConnectionSet& Connections() { return connections_; }

    // Deferred to the end of the frame, like GameObject::Destroy.
    static void Destroy(Component* component);

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

private:
    friend class GameObject;
    friend class World;
    friend class RoutineScheduler;
    friend class Container;

    GameObject* gameObject_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable ran without a matching OnDisable
    bool started_ = false;
    bool pendingStart_ = false;
    bool destroyQueued_ = false;
    bool injected_ = false;
    // Set by AddComponent for types that declare Construct(...); InjectObjectTree calls it.
    void (*injector_)(Component&, Container&) = nullptr;
    std::vector<std::shared_ptr<RoutineState>> routines_;
    ConnectionSet connections_;
};

}  // namespace tt
