#pragma once
// Puts the location under every pointer, behind everything the interface draws, so the event
// system hands the location the presses, drags and releases that no interface element takes.
#include "engine/ui/Raycaster.h"

namespace tt {

class LocationRaycaster : public Raycaster {
public:
    // Below every canvas.
    static constexpr int kSortingOrder = -1000000;
    void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) override;
};

}  // namespace tt
