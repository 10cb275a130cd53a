#include "engine/ui/WidePopupScaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tt {

float WidePopupScaler::ScaleFor(Vec2 parent, float contentHeight, float reference, float limit,
                                float heightShare) {
    if (reference <= 0) return 1;
    float scale = std::min(parent.x / reference, limit);
    if (contentHeight > 0) scale = std::min(scale, parent.y * heightShare / contentHeight);
    return std::max(scale, 1.0f);
}

void WidePopupScaler::SetLayoutHorizontal() {
    RectTransform& rect = GetGameObject().UseTransform<RectTransform>();
    const RectTransform* parent = rect.ParentRect();
    if (!parent) return;
    const Vec2 size = parent->Size();
    const float scale =
        ScaleFor(size, content ? content->Size().y : 0, referenceWidth, maxScale, maxHeightShare);
    // Stretched over the parent: the size delta makes the root parent ÷ scale large.
    const Vec2 span{(rect.AnchorMax().x - rect.AnchorMin().x) * size.x,
                    (rect.AnchorMax().y - rect.AnchorMin().y) * size.y};
    const Vec2 delta{span.x / scale - span.x, span.y / scale - span.y};
    if (rect.SizeDelta() != delta) rect.SetSizeDelta(delta);
    if (rect.LocalScale() != Vec2{scale, scale}) rect.SetLocalScale({scale, scale});
}

}  // namespace tt
