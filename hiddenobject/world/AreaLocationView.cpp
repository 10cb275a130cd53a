/*
 * Trims a location's backdrop at start. The rectangle is built from this object's world position
 * and `size`, and each listed renderer that has a sprite is reduced to an upright box and tested
 * against it. Pieces that fail the test lose their whole game object.
 */
#include "hiddenobject/world/AreaLocationView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void AreaLocationView::Describe(FieldTable<AreaLocationView>& t) {
    t.Field("size", &AreaLocationView::size);
    t.Field("isDisableHighlight", &AreaLocationView::isDisableHighlight);
    t.Field("backs", &AreaLocationView::backs);
}

Rect AreaLocationView::WorldRect() const {
    const Vec2 c = GetTransform().WorldPosition();
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

// The gap from the sprite's centre to the rectangle is zero on an axis where the centre lies
// inside. With the area spanning x 0 to 10, a sprite 4 wide centred at x = 12 has a gap of 2 and
// stays; at 12.5 it goes.
bool AreaLocationView::Keeps(const Rect& area, const Rect& sprite) {
    const Vec2 c = sprite.Center();
    const float dx = std::max({area.x - c.x, c.x - area.XMax(), 0.0f});
    const float dy = std::max({area.y - c.y, c.y - area.YMax(), 0.0f});
    return dx <= sprite.w / 2 && dy <= sprite.h / 2;
}

void AreaLocationView::Start() {
    const Rect area = WorldRect();
    for (SpriteRenderer* back : backs) {
        if (!back || !back->GetSprite()) continue;
        // The corners may belong to a turned or scaled sprite, so their extremes give the upright
        // box that the test needs.
        const std::vector<Vec2> corners = back->WorldCorners();
        Vec2 lo = corners.front(), hi = corners.front();
        for (const Vec2& p : corners) {
            lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
            hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
        }
        if (!Keeps(area, {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y})) GameObject::Destroy(&back->GetGameObject());
    }
}

}  // namespace tt
