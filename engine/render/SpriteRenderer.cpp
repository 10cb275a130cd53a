/*
 * Ties sprite renderers to a shared list of the enabled ones and gives each a sort key and
 * world-space corners. Enabling appends to the list and disabling removes from it, so list
 * position records enabling order and serves as the last tie-break. The key is built afresh on
 * each request from the current layer, order, depth, texture and list position.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture.h"
#include "engine/templates/FieldTable.h"

namespace tt {
namespace {
std::vector<SpriteRenderer*>& Registry() {
    static std::vector<SpriteRenderer*> all;
    return all;
}
}  // namespace

// The first key that differs decides, so a renderer in layer 2 with order 0 beats one in layer 1
// with order 99. Depth alone compares the other way round: z = -1 is in front of z = 0.
bool RenderOrder::InFrontOf(const RenderOrder& o) const {
    if (layer != o.layer) return layer > o.layer;
    if (order != o.order) return order > o.order;
    if (depth != o.depth) return depth < o.depth;
    if (texture != o.texture) return texture > o.texture;
    return sequence > o.sequence;
}

void SpriteRenderer::Describe(FieldTable<SpriteRenderer>& t) {
    t.Field("sprite", &SpriteRenderer::sprite_);
    t.Field("color", &SpriteRenderer::color_);
    t.Field("flipX", &SpriteRenderer::flipX_);
    t.Field("flipY", &SpriteRenderer::flipY_);
    t.Field("sortingLayer", &SpriteRenderer::layer_);
    t.Field("order", &SpriteRenderer::order_);
}

bool SpriteRenderer::SetSortingLayerName(const std::string& name) {
    const int id = SortingLayers::IdOf(name);
    if (id < 0) return false;
    layer_.id = id;
    return true;
}

Vec2 SpriteRenderer::LocalSize() const {
    return sprite_ ? sprite_.Frame().SizeUnits() : Vec2{0, 0};
}

std::vector<Vec2> SpriteRenderer::WorldCorners() const {
    if (!sprite_) return {};
    const SpriteFrame& f = sprite_.Frame();
    const Vec2 size = f.SizeUnits();
    // The pivot sits at the local origin: a sprite 2 units wide with pivot.x = 0.25 spans -0.5 to
    // 1.5.
    const float x0 = -f.pivot.x * size.x, x1 = x0 + size.x;
    const float y0 = -f.pivot.y * size.y, y1 = y0 + size.y;
    const Affine2& m = GetTransform().WorldMatrix();
    return {m.Apply({x0, y0}), m.Apply({x1, y0}), m.Apply({x1, y1}), m.Apply({x0, y1})};
}

RenderOrder SpriteRenderer::Order() const {
    // Drawing submits renderers in registry order; ties break the same way here.
    const auto& all = Registry();
    // A linear search on every call. A renderer that is not enabled is not found and gets the
    // list's size, which places it after all the listed ones.
    const auto at = std::find(all.begin(), all.end(), this);
    const auto sequence = static_cast<std::uint32_t>(at - all.begin());
    return {layer_.id, order_, GetTransform().WorldZ(), sprite_.GetTexture() ? sprite_.GetTexture()->Id() : 0,
            sequence};
}

const std::vector<SpriteRenderer*>& SpriteRenderer::All() {
    return Registry();
}

void SpriteRenderer::OnEnable() {
    Registry().push_back(this);
}

void SpriteRenderer::OnDisable() {
    // Erasing keeps the others' relative order; the list holds bare pointers, so a renderer has to
    // leave it before it is destroyed.
    std::erase(Registry(), this);
}

}  // namespace tt
