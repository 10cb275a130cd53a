/*
 * Finds the holder that serves the loaded scenes and turns a screen identifier into a prototype.
 * FindScreen first merges the scene screens of the common holders, then tries a cached or newly
 * loaded template, and last the screensScene list. The file-level pointer current is shared by the
 * holders: a look-up sets it, and ClearWithSave or the holder's destructor drops it. Results go
 * out through the callback, and the return value tells which path served the request.
 */
#include "gamecore/screensystem/EntityResources.h"

#include <fmt/format.h>

#include "engine/assets/AssetDatabase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "gamecore/screensystem/BaseScreen.h"
#include "gamecore/screensystem/EnumIdField.h"

namespace tt {

namespace {
EntityResources* current = nullptr;

// A function-local static is built on first use, so a namer can be set even during static
// initialisation.
EntityResources::TemplateNamer& Namer() {
    static EntityResources::TemplateNamer namer;
    return namer;
}

std::string LoadedSceneNames() {
    std::string names;
    for (Scene* scene : SceneManager::LoadedScenes()) names += scene->Name() + ",";
    return names;
}
}  // namespace

void EntityResources::Describe(FieldTable<EntityResources>& t) {
    t.Field("screensFolder", &EntityResources::screensFolder);
    t.Field("screensScene", &EntityResources::screensScene);
    t.Field("commonResources", &EntityResources::commonResources);
}

void EntityResources::SetTemplateNamer(TemplateNamer namer) {
    Namer() = std::move(namer);
}

std::string EntityResources::TemplateNameOf(EnumID id) {
    if (id.IsEmpty()) return {};
    return Namer() ? Namer()(id) : id.ToString();
}

EntityResources* EntityResources::GetCurrent() {
    if (current) return current;
    // The newest scene first: a scene loaded later brings the holder that serves now.
    std::vector<Scene*> scenes = SceneManager::LoadedScenes();
    for (auto it = scenes.rbegin(); it != scenes.rend(); ++it) {
        Scene* scene = *it;
        for (std::size_t i = 0; i < scene->RootCount(); ++i) {
            if (auto* found = scene->Root(i)->GetComponentInChildren<EntityResources>()) {
                current = found;
                return current;
            }
        }
    }
    return nullptr;
}

void EntityResources::ClearWithSave() {
    current = nullptr;
}

void EntityResources::Construct(AssetDatabase& assets) {
    assets_ = &assets;
}

EntityResources::~EntityResources() {
    // A holder destroyed after a newer one took over must not clear the newer one.
    if (current == this) current = nullptr;
}

void EntityResources::TryMergeCommon() {
    if (isMerged_) return;
    // Set before the recursion, so two holders that name each other end: A merges B, B calls A,
    // and A returns at once.
    isMerged_ = true;
    for (EntityResources* common : commonResources) {
        if (!common || common == this) continue;
        common->TryMergeCommon();
        screensScene.insert(screensScene.end(), common->screensScene.begin(), common->screensScene.end());
        // Taken after the common holder's own merge, by which time it may have inherited a
        // database itself.
        if (!assets_) assets_ = common->assets_;
    }
}

std::string EntityResources::TemplatePath(EnumID screenId) const {
    const std::string name = TemplateNameOf(screenId);
    if (name.empty()) return {};
    // With the default folder, the name "select_level" gives
    // "templates/screens/select_level.json".
    return screensFolder + "/" + name + ".json";
}

GameObject& EntityResources::PrototypeHolder() {
    if (!prototypes_) {
        prototypes_ = GameObject::Create("ScreenPrototypes", &GetGameObject());
        // Switched off before anything is put under it, so prototypes are instantiated below an
        // inactive parent.
        prototypes_->SetActive(false);
    }
    return *prototypes_;
}

const EntityResources::Cached* EntityResources::LoadTemplate(EnumID screenId) {
    // Only successes are cached, so a template that failed is tried again on the next request.
    if (auto it = templates_.find(screenId.value); it != templates_.end()) return &it->second;
    const std::string path = TemplatePath(screenId);
    // Not logged here: the screen may still be listed with a scene of its own, which FindScreen
    // tries next.
    if (path.empty() || !assets_ || !assets_->Exists(path)) return nullptr;
    Cached cached;
    try {
        cached.screenTemplate = assets_->Load<Template>(path);
    } catch (const std::exception& e) {
        log::Error("Screen template {} could not be loaded: {}", path, e.what());
        return nullptr;
    }
    GameObject* object = cached.screenTemplate->Instantiate(nullptr, &PrototypeHolder());
    cached.prototype = object->GetComponent<BaseScreen>();
    if (!cached.prototype) {
        log::Error("Screen template {} has no screen component on its root", path);
        GameObject::Destroy(object);
        return nullptr;
    }
    // Map nodes don't move, so the returned pointer stays valid as more templates are added.
    return &templates_.emplace(screenId.value, std::move(cached)).first->second;
}

EntityResources::Lookup EntityResources::FindScreen(EnumID screenId, FoundCallback onComplete) {
    TryMergeCommon();
    if (const Cached* cached = LoadTemplate(screenId)) {
        onComplete(*cached->prototype, cached->screenTemplate.get());
        return Lookup::Found;
    }
    for (LoadScene& entry : screensScene) {
        // The first matching entry decides the result; a later duplicate isn't tried when its load
        // fails.
        if (entry.IDScene() != screenId) continue;
        // Shared because the callback is copied into a std::function, and its copy must set the
        // flag read below.
        auto found = std::make_shared<bool>(false);
        const std::string sceneName = entry.sceneObject.sceneName;
        // The callback refers to the entry inside screensScene, so that vector must not grow or
        // shrink while the load runs.
        entry.StartLoad(
            *this,
            [onComplete, found, sceneName, screenId, &entry](GameObject* root) {
                // The root becomes the screen itself; a later request loads the scene again.
                entry.ForgetRoot();
                BaseScreen* screen = root ? root->GetComponent<BaseScreen>() : nullptr;
                if (!screen) {
                    log::Error("Screen scene \"{}\" holds no screen {}", sceneName, screenId.ToString());
                    return;
                }
                *found = true;
                // The null template tells the screen root to adopt this object instead of creating
                // a new one.
                onComplete(*screen, nullptr);
            },
            0);
        // Scenes load in one go: the screen is there now, or the load failed (logged).
        return *found ? Lookup::SceneLoad : Lookup::Missing;
    }
    log::Error("Screen with identificator \"{}\" not find. Current scene \"{}\" (no template {})",
               screenId.ToString(), LoadedSceneNames(), TemplatePath(screenId));
    return Lookup::Missing;
}

}  // namespace tt
