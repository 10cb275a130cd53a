#pragma once
// Hit tests the graphics of its canvas that are raycast targets, front to back. Graphics under a
// CanvasGroup that does not block raycasts are passed through; a mask clips hits as it clips
// drawing. With a layer mask only graphics whose objects lie on one of its layers are hit (the
// tutorial lets the player touch only what it shows).
#include "engine/ui/Raycaster.h"

#include <cstdint>

namespace tt {

class GraphicRaycaster : public Raycaster {
public:
    // Bit n set = layer n may be hit; 0 = every layer.
    std::uint32_t onlyDetectLayer = 0;
    // Graphics seen from behind (mirrored by a negative scale) are not hit.
    bool ignoreReversedGraphics = true;

    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
};

}  // namespace tt
