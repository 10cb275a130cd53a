/*
 * Caps a rectangle's width through its size delta, starting each time from the delta stored in
 * Awake, so the template width returns when the parent narrows again.
 */
#include "engine/ui/MaxWidthFitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tt {

float MaxWidthFitter::LimitedSizeDeltaX(float span, float templateDelta, float limit) {
    // With limit 720 and delta -40, a span of 1000 gives -280 (width 720), while a span of 600
    // keeps -40 (width 560).
    return span + templateDelta > limit ? limit - span : templateDelta;
}

void MaxWidthFitter::Awake() {
    templateDeltaX_ = GetGameObject().UseTransform<RectTransform>().SizeDelta().x;
}

void MaxWidthFitter::SetLayoutHorizontal() {
    RectTransform& rect = GetGameObject().UseTransform<RectTransform>();
    const RectTransform* parent = rect.ParentRect();
    if (!parent) return;
    const float span = (rect.AnchorMax().x - rect.AnchorMin().x) * parent->Size().x;
    const float deltaX = LimitedSizeDeltaX(span, templateDeltaX_, maxWidth);
    if (deltaX != rect.SizeDelta().x) rect.SetSizeDelta({deltaX, rect.SizeDelta().y});
}

}  // namespace tt
