/*
 * Sets the local z of a list of transforms each update from the world height of one main
 * transform. Without a main transform nothing changes.
 */
#include "hiddenobject/world/HeightPositionObject.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/templates/FieldTable.h"

namespace tt {

void HeightPositionObject::Describe(FieldTable<HeightPositionObject>& t) {
    t.Field("sizeHeight", &HeightPositionObject::sizeHeight);
    t.Field("maxHeight", &HeightPositionObject::maxHeight);
    t.Field("offset", &HeightPositionObject::offset);
    t.Field("mainTransform", &HeightPositionObject::mainTransform);
    t.Field("transformsChildren", &HeightPositionObject::transformsChildren);
}

// With size 40, y = 10 gives 0.75, y = -10 gives 1.25, and y = -80 is capped at 2. A size of zero
// or less gives 1, which also avoids the division.
float HeightPositionObject::Factor(float y, float size) {
    if (size <= 0) return 1;
    if (y > 0) return 1 - std::min(y / size, 1.0f);
    return 1 + std::min(-y / size, 1.0f);
}

void HeightPositionObject::Apply() {
    if (!mainTransform) return;
    const float f = Factor(mainTransform->WorldPosition().y, sizeHeight);
    for (std::size_t i = 0; i < transformsChildren.size(); ++i) {
        // An empty entry still uses up its index, so the children after it keep their offsets.
        if (Transform* child = transformsChildren[i])
            child->SetLocalZ(f * maxHeight + offset * static_cast<float>(i));
    }
}

}  // namespace tt
