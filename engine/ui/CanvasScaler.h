#pragma once
// How large a canvas unit is on screen. With a reference resolution the interface is laid out for
// that size and scaled to the screen, matching its width (0), its height (1) or a blend of both.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

#include <cstdint>

namespace tt {

class CanvasScaler : public Component {
public:
    enum class ScaleMode : std::uint8_t { ConstantPixelSize, ScaleWithScreenSize };

    ScaleMode scaleMode = ScaleMode::ScaleWithScreenSize;
    Vec2 referenceResolution{720, 1280};
    float matchWidthOrHeight = 0.0f;  // 0 = match width, 1 = match height
    float scaleFactor = 1.0f;         // for ConstantPixelSize

    // Screen pixels per canvas unit.
    float ScaleFor(Vec2 screen) const;
    // The blend is logarithmic, so a screen twice as wide and half as high at 0.5 keeps scale 1.
    static float ScaleWithScreenSize(Vec2 screen, Vec2 reference, float match);
};

}  // namespace tt
