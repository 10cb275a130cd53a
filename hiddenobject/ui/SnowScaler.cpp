/*
 * Rescales its object on every update to follow the main camera's zoom; while there is no main
 * camera the scale stays as it was.
 */
#include "hiddenobject/ui/SnowScaler.h"

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void SnowScaler::Describe(FieldTable<SnowScaler>& t) {
    t.Field("baseValue", &SnowScaler::baseValue);
}

float SnowScaler::ScaleFor(float base, float size) {
    // A base of 5 at size 10 gives 1.5; a size of zero or less gives 1 instead of a division.
    return size > 0 ? base / size + 1 : 1;
}

void SnowScaler::Update() {
    const Camera* camera = Camera::Main();
    if (!camera) return;
    const float s = ScaleFor(baseValue, camera->OrthographicSize());
    GetTransform().SetLocalScale({s, s});
}

}  // namespace tt
