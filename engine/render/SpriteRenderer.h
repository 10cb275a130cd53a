#pragma once
// Draws a sprite at its object's transform: colour (with alpha), flips, sorting layer and order.
// Enabled renderers on active objects are listed for the render system and for point queries,
// which order them by the same key (see RenderOrder).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/SortingLayers.h"
#include "engine/render/Sprite.h"

namespace tt {

template <typename T>
class FieldTable;

// Front-to-back order of renderers: sorting layer, order in layer, depth (smaller z in front),
// texture, then the order renderers were enabled (later in front).
struct RenderOrder {
    int layer = SortingLayers::kDefault;
    int order = 0;
    float depth = 0;
    std::uint32_t texture = 0;
    std::uint32_t sequence = 0;
    // True when this is drawn after (in front of) `other`.
    bool InFrontOf(const RenderOrder& other) const;
};

class SpriteRenderer : public Component {
public:
    static void Describe(FieldTable<SpriteRenderer>& table);

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color color) { color_ = color; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool flip) { flipX_ = flip; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool flip) { flipY_ = flip; }
    int SortingLayer() const { return layer_.id; }
    void SetSortingLayer(int id) { layer_.id = id; }
    // False (and no change) for an unknown layer name.
    bool SetSortingLayerName(const std::string& name);
    int SortingOrder() const { return order_; }
    void SetSortingOrder(int order) { order_ = order; }

    // Size of the sprite in world units before the transform's scale.
    Vec2 LocalSize() const;
    // The four corners in world space (bottom-left, bottom-right, top-right, top-left).
    std::vector<Vec2> WorldCorners() const;
    RenderOrder Order() const;

    // Enabled renderers of active objects, in the order they were enabled.
    static const std::vector<SpriteRenderer*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetLayer(SortingLayerId layer) { layer_ = layer; }

    Sprite sprite_;
    Color color_{};
    bool flipX_ = false;
    bool flipY_ = false;
    SortingLayerId layer_{};
    int order_ = 0;
};

}  // namespace tt
