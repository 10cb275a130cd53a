#include "hiddenobject/world/LocationRaycaster.h"

#include "engine/core/GameObject.h"
#include "hiddenobject/world/Location.h"

namespace tt {

void LocationRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    const Location* location = GetGameObject().GetComponent<Location>();
    if (!location || !location->IsReady() || !location->IsActiveAndEnabled()) return;
    // While a tutorial holds the input the location still hears the finger, but only objects on
    // the tutorial layer can be taken, and the view does not move (Location).
    results.push_back({&GetGameObject(), nullptr, kSortingOrder, 0, data.position});
}

}  // namespace tt
