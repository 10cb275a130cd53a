#pragma once
// A decoration that grows as the player zooms in: its scale is baseValue over the main camera's
// orthographic size, plus one.
#include "engine/core/Component.h"

namespace tt {

template <typename T>
class FieldTable;

class SnowScaler : public Component {
public:
    static void Describe(FieldTable<SnowScaler>& table);
    float baseValue = 0;

    static float ScaleFor(float baseValue, float orthographicSize);

protected:
    void Update() override;
};

}  // namespace tt
