/*
 * Keeps one process-wide table of factories by module name behind a single mutex: Register and
 * Unregister edit it, Create looks a factory up and runs it.
 */
#include "gamecore/remoteconfig/RemoteConfigInitors.h"

#include <map>
#include <mutex>

namespace tt {

namespace {

// Registered on the main thread at start-up, read by the fetch's worker: guarded.
std::mutex& Guard() {
    // Built on first use, so a call during static initialisation works too.
    static std::mutex guard;
    return guard;
}
std::map<std::string, RemoteConfigInitors::Factory>& Factories() {
    static std::map<std::string, RemoteConfigInitors::Factory> factories;
    return factories;
}

}  // namespace

void RemoteConfigInitors::Register(const std::string& moduleName, Factory factory) {
    std::lock_guard lock(Guard());
    Factories()[moduleName] = std::move(factory);
}

void RemoteConfigInitors::Unregister(const std::string& moduleName) {
    std::lock_guard lock(Guard());
    Factories().erase(moduleName);
}

std::shared_ptr<IRemoteConfigInitor> RemoteConfigInitors::Create(const std::string& moduleName) {
    // Copied out so that it runs with the mutex released: a factory calling Register would
    // otherwise lock a non-recursive mutex twice.
    Factory factory;
    {
        std::lock_guard lock(Guard());
        auto it = Factories().find(moduleName);
        if (it == Factories().end()) return nullptr;
        factory = it->second;
    }
    return factory ? factory() : nullptr;
}

}  // namespace tt
