#pragma once
// Depth layering of decorations by height: the higher the main transform stands, the further
// back its layered children go (z from maxHeight at y = 0 toward 0 at y >= sizeHeight, and toward
// twice maxHeight at y <= -sizeHeight), each child `offset` further than the one before.
#include <vector>

#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;
class Transform;

class HeightPositionObject : public Component {
public:
    static void Describe(FieldTable<HeightPositionObject>& table);

    float sizeHeight = 40;
    float maxHeight = -2;
    float offset = 0;
    Transform* mainTransform = nullptr;
    std::vector<Transform*> transformsChildren;

    // The depth factor for a height (1 at y = 0).
    static float Factor(float y, float sizeHeight);
    void Apply();

protected:
    void Update() override { Apply(); }
};

}  // namespace tt
