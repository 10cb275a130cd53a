/*
 * Folds the enabled groups on an object and its ancestors into one effect, walking upward from the
 * object.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/ui/UiComponentCache.h"

namespace tt {

CanvasGroup::Effect CanvasGroup::EffectOn(const GameObject& object) {
    Effect e;
    for (const GameObject* o = &object; o != nullptr; o = o->Parent()) {
        bool stop = false;
        for (const CanvasGroup* group : UiComponentCache::Of(*o).groups) {
            if (!group->Enabled()) continue;
            e.alpha *= group->alpha;
            e.interactable = e.interactable && group->interactable;
            e.blocksRaycasts = e.blocksRaycasts && group->blocksRaycasts;
            // The walk stops only after the whole object is read, so other groups on it still
            // count.
            stop = stop || group->ignoreParentGroups;
        }
        if (stop) break;
    }
    return e;
}

}  // namespace tt
