/*
 * Turns a screen size into a pixels-per-unit scale, either fixed or blended from the width and
 * height ratios.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace tt {

float CanvasScaler::ScaleFor(Vec2 screen) const {
    if (scaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1.0f;
    return ScaleWithScreenSize(screen, referenceResolution, matchWidthOrHeight);
}

float CanvasScaler::ScaleWithScreenSize(Vec2 screen, Vec2 reference, float match) {
    if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 1.0f;
    const float logWidth = std::log2(screen.x / reference.x);
    const float logHeight = std::log2(screen.y / reference.y);
    const float t = std::clamp(match, 0.0f, 1.0f);
    // With reference 720x1280, a 1440x1280 screen at match 0.5 has logs 1 and 0, giving 2^0.5,
    // about 1.41.
    return std::exp2(logWidth + (logHeight - logWidth) * t);
}

}  // namespace tt
