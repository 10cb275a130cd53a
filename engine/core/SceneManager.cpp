/*
 * Keeps the registered scene builders, the existing scenes and the active scene in one static
 * state. Loading creates a scene, runs its builder and then raises onSceneLoaded, so a scene must
 * be registered first. Unloading only marks the scene and queues its roots for destruction;
 * RemoveUnloaded erases it once no roots remain and then raises onSceneUnloaded. In between, the
 * scene is still in the list, and lookups skip it by asking IsLoaded.
 */
#include "engine/core/SceneManager.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace tt {
namespace {

struct Registered {
    std::string name;
    SceneManager::Builder builder;
};

struct State {
    std::vector<Registered> registered;
    std::vector<std::unique_ptr<Scene>> scenes;
    // Null or one of the scenes above; ActiveScene finds or makes a replacement when needed.
    Scene* active = nullptr;
};

State& Get() {
    static State state;
    return state;
}

}  // namespace

Event<Scene&> SceneManager::onSceneLoaded;
Event<const std::string&> SceneManager::onSceneUnloaded;

std::vector<std::unique_ptr<Scene>>& SceneManager::Scenes() {
    return Get().scenes;
}

int SceneManager::Register(std::string name, Builder builder) {
    if (IsRegistered(name)) throw std::invalid_argument("scene \"" + name + "\" is registered twice");
    Get().registered.push_back({std::move(name), std::move(builder)});
    // The index is the place in registration order: the third scene registered gets 2.
    return static_cast<int>(Get().registered.size()) - 1;
}

bool SceneManager::IsRegistered(std::string_view name) {
    const auto& list = Get().registered;
    return std::any_of(list.begin(), list.end(), [&](const Registered& r) { return r.name == name; });
}

std::size_t SceneManager::RegisteredCount() {
    return Get().registered.size();
}

Scene& SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const auto& list = Get().registered;
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (list[i].name == name) return LoadScene(static_cast<int>(i), mode);
    }
    throw std::invalid_argument("no scene named \"" + std::string(name) + "\" is registered");
}

Scene& SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    State& s = Get();
    if (buildIndex < 0 || buildIndex >= static_cast<int>(s.registered.size())) {
        throw std::invalid_argument("no scene with build index " + std::to_string(buildIndex));
    }
    // A copy: the builder may register more scenes.
    const Registered entry = s.registered[static_cast<std::size_t>(buildIndex)];
    // The old scenes are unloaded before the new one joins the list, so the loop cannot catch it.
    if (mode == LoadSceneMode::Single) {
        for (const auto& scene : s.scenes) UnloadScene(*scene);
    }
    s.scenes.push_back(std::unique_ptr<Scene>(new Scene(entry.name, buildIndex)));
    // The list holds pointers, so this reference stays valid if the builder loads more scenes and
    // the vector grows.
    Scene& scene = *s.scenes.back();
    // Set before the builder runs, so code in it that asks for the active scene gets this one.
    // Otherwise an active scene that is still loaded keeps its place.
    if (mode == LoadSceneMode::Single || !s.active || !s.active->IsLoaded()) s.active = &scene;
    try {
        entry.builder(scene);
    } catch (...) {
        // A failed build is withdrawn like an ordinary unload; the caller gets the original
        // exception and onSceneLoaded is not raised.
        UnloadScene(scene);
        throw;
    }
    onSceneLoaded.Invoke(scene);
    return scene;
}

void SceneManager::UnloadScene(Scene& scene) {
    // A second call does nothing, so the roots are queued only once.
    if (scene.unloading_) return;
    scene.unloading_ = true;
    for (const auto& root : scene.roots_) World::QueueDestroy(*root);
    State& s = Get();
    if (s.active == &scene) {
        s.active = nullptr;
        // The earliest scene still loaded takes over. With A active and B loaded after it,
        // unloading A makes B active; unloading B as well leaves null.
        for (const auto& other : s.scenes) {
            if (other->IsLoaded()) {
                s.active = other.get();
                break;
            }
        }
    }
}

bool SceneManager::UnloadScene(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) return false;
    UnloadScene(*scene);
    return true;
}

Scene& SceneManager::ActiveScene() {
    State& s = Get();
    if (s.active && s.active->IsLoaded()) return *s.active;
    for (const auto& scene : s.scenes) {
        if (scene->IsLoaded()) return *(s.active = scene.get());
    }
    // With nothing loaded, an empty scene is made on the spot, without onSceneLoaded, so callers
    // get a valid reference in every case.
    s.scenes.push_back(std::unique_ptr<Scene>(new Scene("default", -1)));
    return *(s.active = s.scenes.back().get());
}

void SceneManager::SetActiveScene(Scene& scene) {
    if (scene.IsLoaded()) Get().active = &scene;
}

Scene* SceneManager::GetSceneByName(std::string_view name) {
    for (const auto& scene : Get().scenes) {
        if (scene->IsLoaded() && scene->Name() == name) return scene.get();
    }
    return nullptr;
}

std::vector<Scene*> SceneManager::LoadedScenes() {
    std::vector<Scene*> result;
    for (const auto& scene : Get().scenes) {
        if (scene->IsLoaded()) result.push_back(scene.get());
    }
    return result;
}

void SceneManager::RemoveUnloaded() {
    State& s = Get();
    std::vector<std::string> gone;
    std::erase_if(s.scenes, [&](const std::unique_ptr<Scene>& scene) {
        if (!scene->unloading_ || !scene->roots_.empty()) return false;
        gone.push_back(scene->Name());
        if (s.active == scene.get()) s.active = nullptr;
        return true;
    });
    // Raised after the erase, from copied names: the scenes are gone by now, and a handler that
    // loads another one must not change the list while erase_if walks it.
    for (const std::string& name : gone) onSceneUnloaded.Invoke(name);
}

void SceneManager::UnloadAllNow() {
    // A few rounds in case unload handlers load scenes again.
    for (int round = 0; round < 8 && !Get().scenes.empty(); ++round) {
        const std::vector<Scene*> scenes = [] {
            std::vector<Scene*> all;
            for (const auto& scene : Get().scenes) all.push_back(scene.get());
            return all;
        }();
        for (Scene* scene : scenes) UnloadScene(*scene);
        World::EndFrame();
    }
    // Scenes still left after the last round are dropped here without onSceneUnloaded.
    Get().scenes.clear();
    Get().active = nullptr;
}

void SceneManager::Reset() {
    onSceneLoaded.Clear();
    onSceneUnloaded.Clear();
    UnloadAllNow();
    Get().registered.clear();
}

}  // namespace tt
