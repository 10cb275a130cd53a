/*
 * Answers size queries for one axis by comparing what the enabled layout elements on the
 * rectangle's own object report. Minimum, preferred and flexible size share one selection rule but
 * are resolved separately, so they can come from different components.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponentCache.h"

#include <algorithm>
#include <climits>

namespace tt {
namespace {

// The highest priority wins, and equal priorities take the larger value. Values 80 and 120 at
// priority 0 give 120, but adding 50 at priority 1 gives 50. With no usable value the result is 0.
template <typename Get>
float Property(const RectTransform& rect, Get get) {
    float best = 0.0f;
    int bestPriority = INT_MIN;
    for (const auto& [component, element] : UiComponentCache::Of(rect.GetGameObject()).elementOwners) {
        if (!component->Enabled()) continue;
        const float value = get(*element);
        // A negative value counts as no answer and is skipped before its priority is looked at, so
        // it can't hide a component of lower priority.
        if (value < 0.0f) continue;
        const int priority = element->LayoutPriority();
        if (priority > bestPriority || (priority == bestPriority && value > best)) {
            best = value;
            bestPriority = priority;
        }
    }
    return best;
}

}  // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.MinWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.MinHeight(); });
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis) {
    const float preferred = axis == 0
                                ? Property(rect, [](const ILayoutElement& e) { return e.PreferredWidth(); })
                                : Property(rect, [](const ILayoutElement& e) { return e.PreferredHeight(); });
    // A minimum of 120 with a preferred size of 80 yields 120.
    return std::max(preferred, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis) {
    return axis == 0 ? Property(rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); })
                     : Property(rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); });
}

bool LayoutUtility::IgnoresLayout(const GameObject& object) {
    if (!object.ActiveSelf()) return true;
    const LayoutElement* element = UiComponentCache::Of(object).layoutElement;
    return element != nullptr && element->Enabled() && element->ignoreLayout;
}

}  // namespace tt
