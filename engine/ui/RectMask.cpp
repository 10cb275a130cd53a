/*
 * Gives the mask's clip area as its world bounds, or a default rectangle without a RectTransform.
 */
#include "engine/ui/RectMask.h"

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace tt {

Rect RectMask::WorldClip() const {
    const auto* rect = dynamic_cast<const RectTransform*>(&GetTransform());
    return rect ? rect->WorldRect() : Rect{};
}

}  // namespace tt
