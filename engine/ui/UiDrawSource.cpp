/*
 * Turns canvas items into triangles for the draw list. CollectDraws restarts the depth counter and
 * walks the root canvases; DrawCanvas has each visible graphic prepare itself, submit any draws
 * that precede its mesh, and fill mesh_, whose points become pixels in vertices_. Both buffers are
 * scratch space refilled for each graphic, so their contents mean nothing after a loop pass.
 */
#include "engine/ui/UiDrawSource.h"

#include "engine/render/SortingLayers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

#include <cmath>

namespace tt {

UiDrawSource& UiDrawSource::Instance() {
    static UiDrawSource source;
    return source;
}

void UiDrawSource::Attach() {
    if (RenderSystem* system = RenderSystem::Current()) system->AddSource(&Instance());
}

void UiDrawSource::CollectDraws(RenderSystem& system, DrawList& list) {
    // Restarted once per collection and not per canvas, so depths run on (0, -1, -2...) from one
    // canvas into the next.
    nextDepth_ = 0.0f;
    for (Canvas* canvas : Canvas::RootCanvases())
        DrawCanvas(*canvas, list, system.Renderer(), static_cast<float>(system.Height()));
}

void UiDrawSource::DrawCanvas(Canvas& canvas, DrawList& list, SDL_Renderer* renderer, float screenHeight) {
    // Copy: preparing a graphic never changes the list, but keep drawing safe if it did.
    const std::vector<CanvasItem> items = canvas.Items();
    const Vec2 screen = Canvas::ScreenSize();
    for (const CanvasItem& item : items) {
        // Each graphic its own depth, in hierarchy order, so the list never regroups them by texture.
        const DrawOrder order{DrawOrder::kOverlayPass, SortingLayers::kUI, item.sortingOrder, nextDepth_};
        // Lowered before any skip below, so an invisible graphic still uses up a depth.
        nextDepth_ -= 1.0f;
        Graphic* graphic = item.graphic;
        Color color = graphic->VertexColor();
        // A colour alpha of 200 under a group alpha of 0.5 gives 100; a product that rounds to 0
        // skips even PrepareDraw.
        color.a = static_cast<std::uint8_t>(std::lround(color.a * item.alpha));
        if (color.a == 0) continue;
        graphic->PrepareDraw(renderer);
        graphic->SubmitBefore(list, order, renderer, screen);
        mesh_.Clear();
        graphic->BuildMesh(mesh_);
        if (mesh_.indices.empty()) continue;
        const Affine2& m = graphic->GetRectTransform().WorldMatrix();
        vertices_.clear();
        const SDL_Color c{color.r, color.g, color.b, color.a};
        for (const UiVertex& v : mesh_.vertices) {
            const Vec2 p = m.Apply(v.position);
            // Flips y up to y down: at height 1080, y = 1000 lands on row 80.
            vertices_.push_back({{p.x, screenHeight - p.y}, c, {v.uv.x, v.uv.y}});
        }
        SDL_Rect clip{};
        if (item.clipped) {
            // Rounds outwards so partly covered edge pixels stay: 10.4 to 20.2 becomes 10 to 21,
            // width 11. The flip makes YMax the top edge.
            const int x0 = static_cast<int>(std::floor(item.clip.x));
            const int y0 = static_cast<int>(std::floor(screenHeight - item.clip.YMax()));
            const int x1 = static_cast<int>(std::ceil(item.clip.XMax()));
            const int y1 = static_cast<int>(std::ceil(screenHeight - item.clip.y));
            clip = {x0, y0, x1 - x0, y1 - y0};
            if (clip.w <= 0 || clip.h <= 0) continue;
        }
        list.AddGeometry(order, graphic->MainTexture(), vertices_, mesh_.indices,
                         item.clipped ? &clip : nullptr);
    }
}

}  // namespace tt
