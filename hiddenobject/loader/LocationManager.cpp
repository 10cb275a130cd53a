#include "hiddenobject/loader/LocationManager.h"

#include <fmt/format.h>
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
    container_ = &c;
    db_ = &a;
}

void LocationManager::Awake() {
    isLocationLoaded_ = false;
}

void LocationManager::OnDestroy() {
    token_.reset();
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
    if (currentObject_) UnloadCurrentLocation();
    if (back) back->SetActive(false);
    progress_ = 0;
    isLocationLoaded_ = false;
    assets.clear();
    token_ = std::make_shared<int>(0);
    EnsureRoutineStopped(this, showing_);
    showing_ = StartRoutine(Show(reference));
}

GameObject* LocationManager::Create(const JsonAsset& json, const std::string& reference) {
    nlohmann::json tree = json.Json();
    DeferArtwork(tree);
    // What is left to load first (nested templates, animations) is small; it is held until the
    // template has taken it.
    std::vector<std::shared_ptr<const void>> held;
    for (const AssetDependency& d : Template::Dependencies(tree, ComponentRegistry::Global())) {
        if (d.type == typeid(Template))
            held.push_back(db_->Load<Template>(d.path));
        else if (d.type == typeid(AnimationSet))
            held.push_back(db_->Load<AnimationSet>(d.path));
        else if (d.type == typeid(Atlas))
            held.push_back(db_->Load<Atlas>(d.path));
        else if (d.type == typeid(Texture))
            held.push_back(db_->Load<Texture>(d.path));
        else if (d.type == typeid(JsonAsset))
            held.push_back(db_->Load<JsonAsset>(d.path));
    }
    std::shared_ptr<Template> made = Template::Parse(tree, reference, *db_, ComponentRegistry::Global());
    Transform* parent = world ? world : &GetTransform();
    return made->Instantiate(container_, &parent->GetGameObject());
}

Routine LocationManager::Show(std::string reference) {
    const std::weak_ptr<int> mine = token_;
    // With fixed frame steps (tests, bots) loads finish at fixed frames: a load started in one frame
    // is waited for there, and the artwork loads one asset a frame, so a run is the same every time.
    const bool stepped = Time::IsFixedStep();
    AssetRequest<JsonAsset> request = db_->LoadAsync<JsonAsset>(reference);
    onProgressTick.Invoke(0);
    if (stepped) db_->Wait(request.Load());
    while (!request.IsDone()) {
        progress_ = request.Progress();
        onProgressTick.Invoke(progress_ / 2);
        co_await NextFrame();
    }
    if (request.Failed()) {
        Fail(fmt::format("location {} could not be loaded: {}", reference, request.Error()));
        co_return;
    }
    try {
        currentObject_ = Create(*request.Result(), reference);
    } catch (const std::exception& e) {
        Fail(fmt::format("location {} could not be created: {}", reference, e.what()));
        co_return;
    }
    currentLocation_ = currentObject_->GetComponent<Location>();
    if (!currentLocation_) {
        Fail(fmt::format("location {} has no Location component on its root", reference));
        co_return;
    }
    progress_ = 1;
    onProgressTick.Invoke(0.5f);
    co_await NextFrame();
    if (assets.empty()) {
        Complete();
        co_return;
    }
    countLoadedAssets_ = 0;
    const std::size_t total = assets.size();
    for (const auto& asset : std::vector(assets)) {
        if (mine.expired()) co_return;  // an artwork already failed
        asset->StartLoad(*db_);
        if (stepped) {
            db_->Wait(asset->Request().Load());
            co_await NextFrame();
            if (mine.expired()) co_return;
        }
        db_->OnDone(asset->Request().Load(), [this, mine, asset, total] {
            if (mine.expired()) return;
            if (asset->Request().Failed()) {
                Fail(fmt::format("location artwork {} could not be loaded: {}", asset->Path(),
                                 asset->Request().Error()));
                return;
            }
            ++countLoadedAssets_;
            progress_ = std::min(
                0.5f + 0.5f * static_cast<float>(countLoadedAssets_) / static_cast<float>(total), 1.0f);
            onProgressTick.Invoke(progress_);
            if (countLoadedAssets_ == static_cast<int>(total)) Complete();
        });
    }
}

void LocationManager::Complete() {
    isLocationLoaded_ = true;
    onCompleteLocation.Invoke();
}

void LocationManager::Fail(const std::string& reason) {
    log::Error("{}", reason);
    // Called from the showing routine or a load's completion, so the routine is not stopped here:
    // the dropped token ends it at its next step.
    Discard();
    onFailLocation.Invoke(reason);
}

void LocationManager::UnloadCurrentLocation() {
    EnsureRoutineStopped(this, showing_);
    Discard();
}

void LocationManager::Discard() {
    token_.reset();
    if (currentObject_) {
        // The artwork goes now, not with the objects at the end of the frame, so that `back`'s
        // picture never loads beside it.
        for (AssetRefRenderer* art : currentObject_->GetComponentsInChildren<AssetRefRenderer>(true))
            art->Clear();
        GameObject::Destroy(currentObject_);
    }
    currentObject_ = nullptr;
    currentLocation_ = nullptr;
    for (const auto& asset : assets) asset->Release();
    assets.clear();
    isLocationLoaded_ = false;
    if (back) back->SetActive(true);
}

}  // namespace tt
