/*
 * Hands out a plain object pointer while a flag shared with the object's watch component still
 * says it is alive.
 */
#include "engine/ui/ObjectRef.h"

#include "engine/core/GameObject.h"

namespace tt {

ObjectRef::ObjectRef(GameObject* object) : object_(object) {
    if (object == nullptr) return;
    LifetimeWatch* watch = object->GetComponent<LifetimeWatch>();
    if (watch == nullptr) watch = &object->AddComponent<LifetimeWatch>();
    alive_ = watch->Flag();
}

GameObject* ObjectRef::Get() const {
    // The flag is tested first because object_ may already dangle.
    if (!alive_ || !*alive_ || object_->IsBeingDestroyed()) return nullptr;
    return object_;
}

std::function<bool()> ObjectRef::AliveCheck() const {
    return [ref = *this] { return ref.Get() != nullptr; };
}

}  // namespace tt
