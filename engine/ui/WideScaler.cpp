/*
 * Sets a rectangle's scale from the width of its parent, or of its topmost ancestor rectangle when
 * byScreen is set.
 */
#include "engine/ui/WideScaler.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tt {

float WideScaler::ScaleFor(float parentWidth, float reference, float limit) {
    if (reference <= 0) return 1;
    // A width of 1080 over 720 gives 1.5. The inner max matters because std::clamp is undefined
    // when its upper bound is below its lower.
    return std::clamp(parentWidth / reference, 1.0f, std::max(limit, 1.0f));
}

void WideScaler::SetLayoutHorizontal() {
    RectTransform& rect = GetGameObject().UseTransform<RectTransform>();
    const RectTransform* parent = rect.ParentRect();
    if (!parent) return;
    const RectTransform* measured = parent;
    while (byScreen && measured->ParentRect()) measured = measured->ParentRect();
    const float scale = ScaleFor(measured->Size().x, referenceWidth, maxScale);
    if (rect.LocalScale() != Vec2{scale, scale}) rect.SetLocalScale({scale, scale});
}

}  // namespace tt
