/*
 * Loads a screen's scene on request, finds its root object and later unloads it. StartLoad answers
 * at once from a known root, or else runs the load now or after the delay; CompleteLoading then
 * records the scene and its root and passes the root on inactive. Unload clears that state first,
 * then waits for the scene manager's unload event before it releases assets and reports back. The
 * asset release is one function shared by every LoadScene.
 */
#include "gamecore/data/loader/LoadScene.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/FieldTable.h"
#include "gamecore/screensystem/EnumIdField.h"

namespace tt {

void PickScene::Describe(FieldTable<PickScene>& t) {
    t.Field("sceneName", &PickScene::sceneName);
}

void LoadScene::Describe(FieldTable<LoadScene>& t) {
    t.Field("sceneObject", &LoadScene::sceneObject);
    t.Field("idScene", &LoadScene::idScene);
}

float LoadScene::Progress() const {
    return isLoadScene_ ? 1.0f : 0.0f;
}

void LoadScene::StartLoad(Component& runner, std::function<void(GameObject*)> onComplete, float delay) {
    currentLoading_.Reset();
    isLoadScene_ = false;
    if (rootObj_ || !sceneObject.IsSceneSet()) {
        // With no scene named the callback gets null and Progress stays at 0.
        if (rootObj_) isLoadScene_ = true;
        onComplete(rootObj_);
        return;
    }
    onLoadComplete_ = std::move(onComplete);
    isLoading_ = true;
    // Scenes are built in one go, so "ready for activation" is at once; the delay holds the
    // activation back as long as asked.
    const auto load = [this] {
        try {
            CompleteLoading(SceneManager::LoadScene(sceneObject.sceneName, LoadSceneMode::Additive));
        } catch (const std::exception& e) {
            isLoading_ = false;
            log::Error("Screen scene \"{}\" could not be loaded: {}", sceneObject.sceneName, e.what());
        }
    };
    if (delay > 0) {
        currentLoading_ = RunAfter(&runner, delay, load);
    } else {
        load();
    }
}

void LoadScene::CompleteLoading(Scene& scene) {
    isLoading_ = false;
    scene_ = &scene;
    GameObject* root = nullptr;
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        const std::string& name = scene.Root(i)->Name();
        // The size test keeps the subtraction from wrapping below zero for short names: "ShopROOT"
        // has 8 letters and is compared from position 4, while "UI" is passed over.
        if (name.size() >= 4 && name.compare(name.size() - 4, 4, RootName) == 0) {
            root = scene.Root(i);
            break;
        }
    }
    if (!root && scene.RootCount() > 0) root = scene.Root(0);
    rootObj_ = root;
    if (rootObj_) rootObj_->SetActive(false);
    isLoadScene_ = true;
    if (onLoadComplete_) onLoadComplete_(rootObj_);
}

namespace {
std::function<void()>& AssetRelease() {
    static std::function<void()> release;
    return release;
}

void ReleaseAndComplete(const std::function<void()>& onComplete) {
    if (AssetRelease()) AssetRelease()();
    if (onComplete) onComplete();
}
}  // namespace

void LoadScene::SetAssetRelease(std::function<void()> release) {
    AssetRelease() = std::move(release);
}

void LoadScene::Unload(std::function<void()> onComplete) {
    Scene* unloading = nullptr;
    for (Scene* loaded : SceneManager::LoadedScenes()) {
        // scene_ is compared and not dereferenced, since the scene may already have been unloaded
        // elsewhere.
        if (loaded == scene_) unloading = loaded;
    }
    scene_ = nullptr;
    rootObj_ = nullptr;
    isLoadScene_ = false;
    if (!unloading) return ReleaseAndComplete(onComplete);
    // The scene goes at the end of the frame: its assets can be released after that.
    struct Waiting {
        std::string name;
        std::function<void()> onComplete;
        ScopedConnection unloaded;
    };
    // The handler holds this record and not the LoadScene, so the wait does not depend on the
    // LoadScene staying alive.
    auto waiting = std::make_shared<Waiting>(Waiting{unloading->Name(), std::move(onComplete), {}});
    waiting->unloaded = SceneManager::onSceneUnloaded.Subscribe([waiting](const std::string& name) {
        // The event gives just a name, so unloads of other scenes are passed over; the connection
        // test stops a second run.
        if (name != waiting->name || !waiting->unloaded.Connected()) return;
        waiting->unloaded.Release();
        ReleaseAndComplete(waiting->onComplete);
    });
    SceneManager::UnloadScene(*unloading);
}

}  // namespace tt
