#pragma once
// Artwork of a location's renderer that loads after the location was created: it registers its
// sprite's atlas with the location manager's shared list when it wakes, and puts the sprite on its
// renderer once the location and all its artwork are ready. The location manager turns the sprite
// references of a location template into these, so templates stay ordinary (and previewable).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/templates/AssetRef.h"

namespace tt {

template <typename T>
class FieldTable;
class SpriteRenderer;
class LocationAsset;

class AssetRefRenderer : public Component {
public:
    static void Describe(FieldTable<AssetRefRenderer>& table);

    // "atlases/kitchen.json#doughnut": the atlas and the sprite's name in it.
    AssetRef spriteAtlasRef;
    // The renderer that shows it (the one on this object when not set).
    SpriteRenderer* view = nullptr;

    // Puts the loaded sprite on the renderer.
    void Apply();
    // Takes the sprite off the renderer and lets go of its atlas.
    void Clear();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<LocationAsset>> assetsLoadedRef_;
    ScopedConnection locationShown_;  // until the first location is shown
};

}  // namespace tt
