#pragma once
// Draws the sprites of flying hidden objects over the interface. A flying object leaves the
// location for the slot row at the bottom of the screen; drawn by the location's camera it would
// pass under the interface and vanish before it lands. While registered here a renderer is
// switched off for the cameras and submitted after the interface instead, seen through the main
// camera, on its own sorting layer and order.
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/ui/ObjectRef.h"

namespace tt {

class SpriteRenderer;

class FlightOverlay final : public IDrawSource {
public:
    static FlightOverlay& Instance();

    // The renderer is disabled for the cameras until Remove enables it again.
    void Add(SpriteRenderer& renderer);
    // Takes the pointer only: the renderer may already be gone.
    void Remove(SpriteRenderer* renderer);
    bool Contains(const SpriteRenderer& renderer) const;

    void CollectDraws(RenderSystem& system, DrawList& list) override;

private:
    struct Entry {
        SpriteRenderer* renderer;
        ObjectRef object;  // the renderer's object: it may go while it flies (a location left mid-flight)
    };
    std::vector<Entry> renderers_;
    RenderSystem* attached_ = nullptr;
};

}  // namespace tt
