#include "hiddenobject/world/FlightOverlay.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace tt {

FlightOverlay& FlightOverlay::Get() {
    static FlightOverlay overlay;
    return overlay;
}

void FlightOverlay::Add(SpriteRenderer& renderer) {
    if (!Contains(renderer)) renderers_.push_back(&renderer);
    renderer.SetEnabled(false);
    RenderSystem* system = RenderSystem::Instance();
    if (system && system != attached_) {
        system->AddSource(this);
        attached_ = system;
    }
}

void FlightOverlay::Remove(SpriteRenderer& renderer) {
    if (!Contains(renderer)) return;
    std::erase(renderers_, &renderer);
    renderer.SetEnabled(true);
}

bool FlightOverlay::Contains(const SpriteRenderer& renderer) const {
    return std::find(renderers_.begin(), renderers_.end(), &renderer) != renderers_.end();
}

void FlightOverlay::CollectDraws(RenderSystem& system, DrawList&) {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    for (const SpriteRenderer* renderer : renderers_) {
        if (renderer->GetGameObject().ActiveInHierarchy() && !renderer->IsBeingDestroyed())
            system.AddSprite(*renderer, *camera, DrawOrder::kOverlayPass);
    }
}

}  // namespace tt
