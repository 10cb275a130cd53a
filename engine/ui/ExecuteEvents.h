#pragma once
// Delivers an event to the handlers of an object, or of the first object up the hierarchy that has
// one. Only enabled components of active objects handle events.
#include "engine/core/GameObject.h"

#include <vector>

namespace tt {

class ExecuteEvents {
public:
    template <typename H>
    static bool Has(const GameObject& object) {
        if (!object.ActiveInHierarchy()) return false;
        for (const auto& c : object.Components())
            if (dynamic_cast<H*>(c.get()) && c->IsActiveAndEnabled()) return true;
        return false;
    }

    // The object itself or the first parent with a handler.
    template <typename H>
    static GameObject* HandlerInHierarchy(GameObject* object) {
        for (GameObject* o = object; o != nullptr; o = o->Parent())
            if (Has<H>(*o)) return o;
        return nullptr;
    }

    // Calls every handler on the object; true when there was one.
    template <typename H, typename Call>
    static bool Execute(GameObject* object, Call call) {
        if (object == nullptr || !object->ActiveInHierarchy()) return false;
        std::vector<H*> handlers;
        for (const auto& c : object->Components())
            if (auto* h = dynamic_cast<H*>(c.get()); h && c->IsActiveAndEnabled()) handlers.push_back(h);
        for (H* h : handlers) call(*h);
        return !handlers.empty();
    }

    template <typename H, typename Call>
    static GameObject* ExecuteHierarchy(GameObject* object, Call call) {
        GameObject* target = HandlerInHierarchy<H>(object);
        if (target != nullptr) Execute<H>(target, call);
        return target;
    }
};

}  // namespace tt
