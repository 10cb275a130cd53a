#pragma once
// A screen that lives in a scene of its own: the scene is loaded additively on request and its
// root object (the first whose name ends with "ROOT", else the first) is handed over deactivated.
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "gamecore/data/EnumID.h"

namespace tt {

template <typename T>
class FieldTable;
class Component;
class GameObject;
class Scene;

struct PickScene {
    static void Describe(FieldTable<PickScene>& table);
    std::string sceneName;
    bool IsSceneSet() const { return !sceneName.empty(); }
};

struct LoadScene {
    static void Describe(FieldTable<LoadScene>& table);
    static constexpr const char* RootName = "ROOT";

    PickScene sceneObject;
    EnumID idScene;

    EnumID IDScene() const { return idScene; }
    // Loads the scene (after `delay` seconds once it is ready, when delay > 0) and calls
    // onComplete with its root; at once when the root is already known or no scene is named.
    // `runner` owns the waiting routine.
    void StartLoad(Component& runner, std::function<void(GameObject*)> onComplete, float delay);
    // Unloads the scene (at the end of the frame); once it is gone forgets its root, releases the
    // assets nothing uses any more and calls onComplete. At once when no scene is loaded.
    void Unload(std::function<void()> onComplete);
    // What releases unused assets (the program's asset database); none in tests.
    static void SetAssetRelease(std::function<void()> release);
    // The root was taken over by its user (it no longer belongs to the scene).
    void ForgetRoot() { rootObj_ = nullptr; }

    bool IsDone() const { return Progress() >= 0.9f; }
    float Progress() const;
    GameObject* RootObject() const { return rootObj_; }

private:
    void CompleteLoading(Scene& scene);

    GameObject* rootObj_ = nullptr;
    Scene* scene_ = nullptr;
    std::function<void(GameObject*)> onLoadComplete_;
    bool isLoadScene_ = false;
    bool isLoading_ = false;
    RoutineHandle currentLoading_;
};

}  // namespace tt
