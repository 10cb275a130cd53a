/*
 * Derives a popup's scale from its parent and card sizes, then applies it with a matching size
 * delta in the horizontal layout pass.
 */
#include "engine/ui/WidePopupScaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tt {

float WidePopupScaler::ScaleFor(Vec2 parent, Vec2 card) const {
    if (referenceWidth <= 0) return 1;
    // With the defaults, parent 1440 x 1000 and card 600 x 700: width gives 2, capped to 1.6;
    // height allows 800 / 700 = 1.14, the sides 1440 / 1220 = 1.18, so 1.14 wins.
    float scale = std::min(parent.x / referenceWidth, maxScale);
    if (card.y > 0) scale = std::min(scale, parent.y * maxHeightShare / card.y);
    if (card.x > 0) scale = std::min(scale, parent.x / (card.x + 2 * sideRoom));
    return std::max(scale, 1.0f);
}

void WidePopupScaler::SetLayoutHorizontal() {
    RectTransform& rect = GetGameObject().UseTransform<RectTransform>();
    const RectTransform* parent = rect.ParentRect();
    if (!parent) return;
    const Vec2 size = parent->Size();
    const float scale = ScaleFor(size, content ? content->Size() : Vec2{});
    // Stretched over the parent: the size delta makes the root parent ÷ scale large.
    const Vec2 span{(rect.AnchorMax().x - rect.AnchorMin().x) * size.x,
                    (rect.AnchorMax().y - rect.AnchorMin().y) * size.y};
    // A span of 1440 at scale 1.5 gives -480: 960 units wide, covering 1440 once scaled.
    const Vec2 delta{span.x / scale - span.x, span.y / scale - span.y};
    if (rect.SizeDelta() != delta) rect.SetSizeDelta(delta);
    if (rect.LocalScale() != Vec2{scale, scale}) rect.SetLocalScale({scale, scale});
}

}  // namespace tt
