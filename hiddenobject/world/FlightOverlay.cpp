/*
 * Keeps a list of renderers that are switched off for normal drawing and submits them itself in
 * the overlay pass. Adding a renderer also registers this shared instance as a draw source with
 * the current render system, once for as long as that system stays the same. Each entry pairs the
 * raw pointer with a reference that tells whether its object still exists.
 */
#include "hiddenobject/world/FlightOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace tt {

FlightOverlay& FlightOverlay::Instance() {
    static FlightOverlay overlay;
    return overlay;
}

void FlightOverlay::Add(SpriteRenderer& renderer) {
    if (!Contains(renderer)) renderers_.push_back({&renderer, ObjectRef(&renderer.GetGameObject())});
    renderer.SetEnabled(false);
    RenderSystem* system = RenderSystem::Current();
    if (system && system != attached_) {
        system->AddSource(this);
        attached_ = system;
    }
}

void FlightOverlay::Remove(SpriteRenderer* renderer) {
    const auto it = std::find_if(renderers_.begin(), renderers_.end(),
                                 [&](const Entry& e) { return e.renderer == renderer; });
    if (it == renderers_.end()) return;
    // The reference must be read before the erase, which invalidates the iterator. A dead renderer
    // is only compared by address, never dereferenced.
    const bool alive = static_cast<bool>(it->object);
    renderers_.erase(it);
    if (alive) renderer->SetEnabled(true);
}

bool FlightOverlay::Contains(const SpriteRenderer& renderer) const {
    return std::any_of(renderers_.begin(), renderers_.end(),
                       [&](const Entry& e) { return e.renderer == &renderer; });
}

void FlightOverlay::CollectDraws(RenderSystem& system, DrawList&) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    // Entries of vanished objects go first, because the loop below dereferences every remaining
    // renderer.
    std::erase_if(renderers_, [](const Entry& e) { return !e.object; });
    for (const Entry& e : renderers_) {
        if (e.renderer->GetGameObject().ActiveInHierarchy())
            system.AddSprite(*e.renderer, *camera, DrawOrder::kOverlayPass);
    }
}

}  // namespace tt
