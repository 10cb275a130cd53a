#include "hiddenobject/world/LocationRaycaster.h"

#include "engine/core/GameObject.h"
#include "hiddenobject/world/Location.h"

namespace tt {

void LocationRaycaster::Raycast(const PointerEventData& data, std::vector<RaycastResult>& results) {
    const Location* location = GetGameObject().GetComponent<Location>();
    if (!location || !location->IsReady() || !location->IsActiveAndEnabled()) return;
    // While a tutorial holds the input, only what it shows can be touched.
    if (location->IsInputBlockedByTutorial()) return;
    results.push_back({&GetGameObject(), nullptr, kSortingOrder, 0, data.position});
}

}  // namespace tt
