#pragma once
// Finds what lies under a pointer for the event system. The interface's GraphicRaycaster is one;
// others (world objects with colliders) derive from this too. Results of all raycasters are sorted
// together: higher sorting order first, then higher depth (drawn later) first.
#include "engine/core/Component.h"
#include "engine/ui/PointerEventData.h"

#include <vector>

namespace tt {

class Raycaster : public Component {
public:
    // Appends the hits under data.position.
    virtual void Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) = 0;

    // Every enabled raycaster, in the order they were enabled.
    static const std::vector<Raycaster*>& All();

protected:
    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace tt
