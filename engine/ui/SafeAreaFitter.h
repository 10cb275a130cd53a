#pragma once
// Keeps its rectangle inside the screen's safe area (clear of notches and rounded corners) on the
// chosen sides, by anchoring to the safe area's edges. Put the screen's content under it.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace tt {

class SafeAreaFitter : public Component {
public:
    bool top = true, bottom = true, left = true, right = true;

    // Anchors the rectangle now (it also follows every frame the safe area changes).
    void Apply();

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    Rect applied_{-1, -1, -1, -1};
    Vec2 screen_;
};

}  // namespace tt
