#include "hiddenobject/loader/LocationManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/anim/AnimationClip.h"
#include "engine/core/Container.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Atlas.h"
#include "engine/render/Texture.h"
#include "engine/templates/ComponentRegistry.h"
#include "engine/templates/FieldTable.h"
#include "engine/templates/Template.h"
#include "hiddenobject/loader/AssetRefRenderer.h"
#include "hiddenobject/loader/LocationAsset.h"
#include "hiddenobject/world/Location.h"

namespace tt {
namespace {

// A location's renderers show their artwork once it is loaded: each sprite a renderer names
// becomes an AssetRefRenderer beside it, so creating the location loads no pictures.
void DeferArtwork(nlohmann::json& node) {
    if (auto components = node.find("components"); components != node.end() && components->is_array()) {
        nlohmann::json deferred = nlohmann::json::array();
        for (nlohmann::json& c : *components) {
            if (c.value("type", "") != "SpriteRenderer") continue;
            auto sprite = c.find("sprite");
            if (sprite == c.end() || !sprite->is_string()) continue;
            deferred.push_back({{"type", "AssetRefRenderer"}, {"spriteAtlasRef", *sprite}});
            c.erase(sprite);
        }
        for (nlohmann::json& d : deferred) components->push_back(std::move(d));
    }
    if (auto children = node.find("children"); children != node.end() && children->is_array()) {
        for (nlohmann::json& child : *children) DeferArtwork(child);
    }
}

}  // namespace

std::vector<std::shared_ptr<LocationAsset>> LocationManager::assets;
Event<> LocationManager::onCompleteLocation;

void LocationManager::Describe(FieldTable<LocationManager>& t) {
    t.Field("world", &LocationManager::world);
    t.Field("back", &LocationManager::back);
}

void LocationManager::Construct(Container& c, AssetDatabase& a) {
    container = &c;
    db = &a;
}

void LocationManager::Awake() {
    isLocationLoaded = false;
}

void LocationManager::OnDestroy() {
    token.reset();
    for (const auto& asset : assets) asset->Release();
    assets.clear();
}

std::shared_ptr<LocationAsset> LocationManager::TryAddAssetRef(const std::string& atlasPath) {
    for (const auto& asset : assets) {
        if (asset->Path() == atlasPath) return asset;
    }
    assets.push_back(std::make_shared<LocationAsset>(atlasPath));
    return assets.back();
}

void LocationManager::ShowLocation(const std::string& reference) {
    // One location at a time: one still shown goes first.
    if (currentObject) UnloadCurrentLocation();
    if (back) back->SetActive(false);
    progress = 0;
    isLocationLoaded = false;
    assets.clear();
    token = std::make_shared<int>(0);
    EnsureRoutineStopped(this, showing);
    showing = StartRoutine(Show(reference));
}

GameObject* LocationManager::Create(const JsonAsset& json, const std::string& reference) {
    nlohmann::json tree = json.Json();
    DeferArtwork(tree);
    // What is left to load first (nested templates, animations) is small; it is held until the
    // template has taken it.
    std::vector<std::shared_ptr<const void>> held;
    for (const AssetDependency& d : Template::Dependencies(tree, ComponentRegistry::Global())) {
        if (d.type == typeid(Template))
            held.push_back(db->Load<Template>(d.path));
        else if (d.type == typeid(AnimationSet))
            held.push_back(db->Load<AnimationSet>(d.path));
        else if (d.type == typeid(Atlas))
            held.push_back(db->Load<Atlas>(d.path));
        else if (d.type == typeid(Texture))
            held.push_back(db->Load<Texture>(d.path));
        else if (d.type == typeid(JsonAsset))
            held.push_back(db->Load<JsonAsset>(d.path));
    }
    std::shared_ptr<Template> made = Template::Parse(tree, reference, *db, ComponentRegistry::Global());
    Transform* parent = world ? world : &GetTransform();
    return made->Instantiate(container, &parent->GetGameObject());
}

Routine LocationManager::Show(std::string reference) {
    const std::weak_ptr<int> mine = token;
    // With fixed frame steps (tests, bots) loads finish at fixed frames: a load started in one frame
    // is waited for there, and the artwork loads one asset a frame, so a run is the same every time.
    const bool stepped = Time::IsFixedStep();
    AssetRequest<JsonAsset> request = db->LoadAsync<JsonAsset>(reference);
    onProgressTick.Invoke(0);
    if (stepped) db->Wait(request.Load());
    while (!request.IsDone()) {
        progress = request.Progress();
        onProgressTick.Invoke(progress / 2);
        co_await NextFrame();
    }
    if (request.Failed()) {
        log::Error("location {} could not be loaded: {}", reference, request.Error());
        co_return;
    }
    try {
        currentObject = Create(*request.Result(), reference);
    } catch (const std::exception& e) {
        log::Error("location {} could not be created: {}", reference, e.what());
        co_return;
    }
    progress = 1;
    onProgressTick.Invoke(0.5f);
    currentLocation = currentObject->GetComponent<Location>();
    co_await NextFrame();
    if (assets.empty()) {
        Complete();
        co_return;
    }
    countLoadedAssets = 0;
    const std::size_t total = assets.size();
    for (const auto& asset : std::vector(assets)) {
        asset->StartLoad(*db);
        if (stepped) {
            db->Wait(asset->Request().Load());
            co_await NextFrame();
            if (mine.expired()) co_return;
        }
        db->OnDone(asset->Request().Load(), [this, mine, asset, total] {
            if (mine.expired()) return;
            if (asset->Request().Failed()) {
                log::Error("location artwork {} could not be loaded: {}", asset->Path(),
                           asset->Request().Error());
                return;
            }
            ++countLoadedAssets;
            progress = std::min(
                0.5f + 0.5f * static_cast<float>(countLoadedAssets) / static_cast<float>(total), 1.0f);
            onProgressTick.Invoke(progress);
            if (countLoadedAssets == static_cast<int>(total)) Complete();
        });
    }
}

void LocationManager::Complete() {
    isLocationLoaded = true;
    onCompleteLocation.Invoke();
}

void LocationManager::UnloadCurrentLocation() {
    token.reset();
    EnsureRoutineStopped(this, showing);
    if (currentObject) {
        // The artwork goes now, not with the objects at the end of the frame, so that `back`'s
        // picture never loads beside it.
        for (AssetRefRenderer* art : currentObject->GetComponentsInChildren<AssetRefRenderer>(true))
            art->Clear();
        GameObject::Destroy(currentObject);
    }
    currentObject = nullptr;
    currentLocation = nullptr;
    for (const auto& asset : assets) asset->Release();
    assets.clear();
    isLocationLoaded = false;
    if (back) back->SetActive(true);
}

}  // namespace tt
