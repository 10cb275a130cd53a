#pragma once
// Named scenes built by registered builder functions (a template loader is one such builder).
// The build index of a scene is its place in the order of registration.
//
// Loading runs the builder at once: the new objects wake and enable immediately and start in the
// next frame. Unloading destroys the scene's objects at the end of the frame.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Scene.h"

namespace tt {

enum class LoadSceneMode {
    Single,    // unloads every loaded scene first; the new one becomes active
    Additive,  // keeps the loaded ones and the active scene
};

class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    // Returns the build index. A name registered twice is an error (std::invalid_argument).
    static int Register(std::string name, Builder builder);
    static bool IsRegistered(std::string_view name);
    static std::size_t RegisteredCount();

    // An unknown name or index throws std::invalid_argument naming it. When the builder throws, the
    // half-built scene is unloaded and the error passes on.
    static Scene& LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static Scene& LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Deferred like Destroy; a scene already unloading is ignored.
    static void UnloadScene(Scene& scene);
    // Unloads the first loaded scene of that name; false when there is none.
    static bool UnloadScene(std::string_view name);

    // New root objects go to the active scene. When no scene is loaded an empty one is made
    // (named "default", build index -1).
    static Scene& ActiveScene();
    static void SetActiveScene(Scene& scene);
    // Loaded scenes only (not those unloading).
    static Scene* GetSceneByName(std::string_view name);
    static std::vector<Scene*> LoadedScenes();

    // Destroys every scene and its objects now (OnDisable, OnDestroy), for shutdown and tests.
    // Never call it from a component callback.
    static void UnloadAllNow();
    // Forgets the subscribers of the scene events and the registered builders too.
    static void Reset();

    static Event<Scene&> onSceneLoaded;
    static Event<const std::string&> onSceneUnloaded;

private:
    friend class World;
    // Every scene including those unloading, in load order.
    static std::vector<std::unique_ptr<Scene>>& Scenes();
    // Drops the scenes whose unloading finished (called at the end of the frame).
    static void RemoveUnloaded();
};

}  // namespace tt
