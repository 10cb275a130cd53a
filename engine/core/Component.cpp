/*
 * Holds a component's enabled flag and routine list, and passes the resulting work on to World and
 * RoutineScheduler.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tt {

Component::~Component() {
    StopAllRoutines();
    World::Forget(*this);
}

Transform& Component::GetTransform() const {
    return gameObject_->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    enabled_ = enabled;
    // Before the component is attached to an object there is nothing to refresh, so the flag is
    // merely stored.
    if (gameObject_) World::Refresh(*this);
}

bool Component::IsActiveAndEnabled() const {
    return enabled_ && !destroyQueued_ && gameObject_ && gameObject_->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return RoutineScheduler::Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    const std::shared_ptr<RoutineState> state = handle.state_.lock();
    // An expired handle, or one whose routine is not in this component's list, is ignored, so one
    // component cannot stop another's routines.
    if (state && std::find(routines_.begin(), routines_.end(), state) != routines_.end()) {
        RoutineScheduler::Stop(state);
    }
}

void Component::StopAllRoutines() {
    // Stopping removes each from the list, so work on a copy.
    const auto routines = routines_;
    for (const auto& state : routines) RoutineScheduler::Stop(state);
}

void Component::Destroy(Component* component) {
    if (component) World::QueueDestroy(*component);
}

}  // namespace tt
