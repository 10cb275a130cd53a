/*
 * Looks up services by type through a chain of containers, makes factory-built ones on first use,
 * and runs injection over queued objects and object trees.
 */
#include "engine/core/Container.h"

#include <cxxabi.h>

#include <cstdlib>

#include "engine/core/GameObject.h"

namespace tt {

std::string TypeName(const std::type_info& type) {
    int status = 0;
    char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
    std::string name = status == 0 && demangled ? demangled : type.name();
    // __cxa_demangle allocates with malloc, hence free; null is fine here.
    std::free(demangled);
    return name;
}

std::string TypeKey::NameInSignature(std::string_view signature) {
    const std::size_t start = signature.find("T = ");
    if (start == std::string_view::npos) return std::string(signature);
    const std::string_view rest = signature.substr(start + 4);
    return std::string(rest.substr(0, rest.find_first_of(";]")));
}

void Container::Add(TypeKey key, Binding binding) {
    if (!bindings_.emplace(key, std::move(binding)).second) {
        throw std::logic_error(key.Name() + " is bound twice");
    }
}

const Container::Binding* Container::FindBinding(TypeKey key) const {
    for (const Container* c = this; c; c = c->parent_) {
        const auto it = c->bindings_.find(key);
        if (it != c->bindings_.end()) return &it->second;
    }
    return nullptr;
}

void* Container::Get(TypeKey key) {
    for (Container* c = this; c; c = c->parent_) {
        const auto it = c->bindings_.find(key);
        if (it == c->bindings_.end()) continue;
        // This reference stays valid while the factory adds bindings, since unordered_map does not
        // move its elements on a rehash.
        Binding& b = it->second;
        if (b.instance) return b.instance;
        // Catches cycles: if A's factory resolves B and B's factory resolves A, the second request
        // for A finds the flag set.
        if (b.creating) throw std::logic_error("the factory of " + key.Name() + " needs itself");
        b.creating = true;
        try {
            // The factory runs in the container that holds the binding.
            b.owned = b.factory(*c);
        } catch (...) {
            // Cleared so that a later request runs the factory again instead of reporting a cycle.
            b.creating = false;
            throw;
        }
        b.creating = false;
        b.instance = b.owned.get();
        if (!b.instance) throw std::runtime_error("the factory of " + key.Name() + " made nothing");
        return b.instance;
    }
    return nullptr;
}

void Container::InjectQueued() {
    // Injection may queue more objects; those run too.
    while (!queue_.empty()) {
        // Taken out of the member first, because an injection that queues more would otherwise
        // grow the vector being iterated.
        auto batch = std::move(queue_);
        queue_.clear();
        for (auto& inject : batch) inject();
    }
}

void Container::InjectObjectTree(GameObject& root) {
    // Indexed, with the size read again each round, so components added by a Construct call are
    // reached too.
    for (std::size_t i = 0; i < root.Components().size(); ++i) {
        Component& c = *root.Components()[i];
        if (c.injector_ && !c.injected_) {
            // Marked before the call, so a nested pass over the same tree does not inject it
            // twice.
            c.injected_ = true;
            c.injector_(c, *this);
        }
    }
    for (std::size_t i = 0; i < root.ChildCount(); ++i) InjectObjectTree(*root.Child(i));
}

}  // namespace tt
