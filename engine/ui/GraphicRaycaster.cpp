/*
 * Walks the canvas items from last to first and adds a result for each graphic that passes every
 * filter, leaving the graphic's own hit test until last.
 */
#include "engine/ui/GraphicRaycaster.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace tt {

void GraphicRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    Canvas* canvas = GetGameObject().GetComponent<Canvas>();
    if (canvas == nullptr) return;
    // Screen pixels (y down) to canvas space (y up).
    const Vec2 world{data.position.x, Canvas::ScreenSize().y - data.position.y};
    const std::vector<CanvasItem>& items = canvas->Items();
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Graphic* g = it->graphic;
        if (!g->raycastTarget || !it->blocksRaycasts || g->Depth() < 0) continue;
        if (it->clipped && !(world.x >= it->clip.x && world.x <= it->clip.XMax() && world.y >= it->clip.y &&
                             world.y <= it->clip.YMax()))
            continue;
        GameObject& object = g->GetGameObject();
        // The mask holds bits, not a layer number: a value of 4 admits only layer 2, since 1 << 2
        // is 4.
        if (onlyDetectLayer != 0 && (onlyDetectLayer & (1u << object.Layer())) == 0) continue;
        // Mirroring on one axis makes the determinant negative; mirroring on both makes it
        // positive again, so such a graphic can still be hit.
        if (ignoreReversedGraphics && g->GetRectTransform().WorldMatrix().Determinant() < 0) continue;
        if (!g->HitTest(world)) continue;
        results.push_back({&object, g, it->sortingOrder, g->Depth(), world});
    }
}

}  // namespace tt
