/*
 * Registers an atlas on waking, waits for the location's completion event and then sets the
 * sprite; Clear undoes all of this and also runs on destruction.
 */
#include "hiddenobject/loader/AssetRefRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"
#include "hiddenobject/loader/LocationAsset.h"
#include "hiddenobject/loader/LocationManager.h"

namespace tt {

void AssetRefRenderer::Describe(FieldTable<AssetRefRenderer>& t) {
    t.Field("spriteAtlasRef", &AssetRefRenderer::spriteAtlasRef);
    t.Field("view", &AssetRefRenderer::view);
}

void AssetRefRenderer::Awake() {
    if (!view) view = GetGameObject().GetComponent<SpriteRenderer>();
    if (spriteAtlasRef.Empty()) return;
    assetsLoadedRef_.push_back(LocationManager::TryAddAssetRef(spriteAtlasRef.path));
    locationShown_ = LocationManager::onCompleteLocation.Subscribe([this] {
        // Dropping the connection first makes this a one-time handler, so later completions do not
        // apply the sprite again.
        locationShown_.Release();
        Apply();
    });
}

void AssetRefRenderer::Apply() {
    if (!view || assetsLoadedRef_.empty()) return;
    if (std::shared_ptr<Atlas> atlas = assetsLoadedRef_.front()->Get())
        view->SetSprite(atlas->Get(spriteAtlasRef.name));
}

void AssetRefRenderer::Clear() {
    locationShown_.Release();
    if (view) view->SetSprite({});
    // The asset is shared by path, so releasing it here releases it for every renderer of that
    // atlas.
    for (const auto& asset : assetsLoadedRef_) asset->Release();
    assetsLoadedRef_.clear();
}

void AssetRefRenderer::OnDestroy() {
    Clear();
}

}  // namespace tt
